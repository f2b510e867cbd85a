#pragma once

#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/NpcDamageReceiver.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/physics/CapsuleCollider.h"

namespace hh::test {

// A brain that does nothing but record what the kit asks of it. Like the game's, it spawns itself
// when enabled unless a spawner placed it.
class TestBrain : public NpcBrain {
public:
    struct Order {
        glm::vec3 position;
        bool run;
    };

    int spawnCalls = 0;
    int killedCalls = 0;
    std::vector<bool> spawnedAtEnable;  // `spawned` as each enabling saw it
    std::vector<Order> orders;
    std::vector<glm::vec3> turns;
    std::vector<TaskHandle> behaviours;

    void OnEnable() override {
        spawnedAtEnable.push_back(spawned);
        if (!spawned) SpawnNPC();
    }
    void SpawnNPC() override {
        ++spawnCalls;
        behaviours.push_back(StartTask("Behave", Behave()));
    }
    void GoToPosition(const glm::vec3& position, bool runToPos) override { orders.push_back({position, runToPos}); }
    void RotateTowardsPoint(const glm::vec3& position, float, float) override { turns.push_back(position); }
    void OnKilled() override { ++killedCalls; }

    int RunningBehaviours() const {
        int n = 0;
        for (const TaskHandle& handle : behaviours) n += handle.IsRunning() ? 1 : 0;
        return n;
    }

private:
    Task Behave() {
        for (;;) co_await WaitForSeconds(0.3f);
    }
};

// An NPC as the kit meets it: a body capsule with a head collider below it, the brain, and the
// damage receiver, standing with its origin at `position`.
struct KitNpc {
    GameObject* object = nullptr;
    GameObject* head = nullptr;
    TestBrain* brain = nullptr;
    NpcDamageReceiver* receiver = nullptr;
};

// The kit fixture with the "NPC Manager" and its registry, and the player every NPC knows.
class NpcFixture : public KitFixture {
protected:
    NpcFixture() : player(SpawnPlayer()) {
        GameObject& manager = engine->CreateObject(NpcRegistry::kObjectName);
        registry = &manager.AddComponent<NpcRegistry>();
    }

    // The height of the player's origin: NPCs placed there are exactly as far as the test says.
    float PlayerY() const { return player.Position().y; }

    // `active` false builds it switched off, as a spawner wants it.
    KitNpc Npc(const std::string& name, const glm::vec3& position, int faction = 2, bool registered = true,
               bool active = true) {
        KitNpc npc;
        npc.object = &engine->CreateObject(name);
        npc.object->SetActive(active);
        npc.object->transform.SetPosition(position);
        auto& body = npc.object->AddComponent<CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.6f;
        npc.head = &engine->CreateObject(name + " Head");
        npc.head->transform.SetParent(&npc.object->transform, false);
        npc.head->transform.SetLocalPosition({0, 0.6f, 0});
        npc.head->AddComponent<SphereCollider>().radius = 0.15f;
        npc.brain = &npc.object->AddComponent<TestBrain>();
        npc.brain->factionNum = faction;
        npc.brain->playerTransform = player.object->transform;
        npc.brain->movementComponent = *player.movement;
        npc.brain->registryComponent = *registry;
        npc.receiver = &npc.object->AddComponent<NpcDamageReceiver>();
        npc.brain->damageComponent = *npc.receiver;
        if (registered) registry->Register(*npc.brain);
        return npc;
    }

    KitPlayer player;
    NpcRegistry* registry = nullptr;
};

}  // namespace hh::test
