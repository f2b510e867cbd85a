#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/ai/AI.h"
#include "game/camera/CameraControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/NpcDamageReceiver.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WaypointGroup.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hh::test {

// A small arena for the NPC brain: a floor whose top is at y = 0, walls the tests put up, the
// navmesh baked from them, the "NPC Manager" with its registry, and the player as the brain meets
// it — a capsule with its origin at the capsule's centre, a lean point with its collider, a
// weapon in hand, all reached through the main camera's CameraControl. The player's movement is
// switched off: tests move the player and set its lean, sprint and drop time by hand.
class AIFixture : public EngineFixture {
protected:
    static constexpr float kPlayerHeight = 1.8f;

    // Without `floor` the test brings its own ground.
    explicit AIFixture(bool floor = true) {
        if (floor) Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
        GameObject& manager = engine->CreateObject(NpcRegistry::kObjectName);
        registry = &manager.AddComponent<NpcRegistry>();

        player = &engine->CreateObject("Player");
        player->transform.SetPosition({0, kPlayerHeight * 0.5f, -20});
        capsule = &player->AddComponent<CharacterMover>();
        capsule->radius = 0.4f;
        capsule->height = kPlayerHeight;
        movement = &player->AddComponent<PlayerMovement>();
        movement->capsule = *capsule;
        movement->SetEnabled(false);
        GameObject& lean = engine->CreateObject("Lean Point");
        lean.transform.SetParent(&player->transform, false);
        lean.transform.SetLocalPosition({0.5f, 0.6f, 0});
        auto& head = lean.AddComponent<SphereCollider>();
        head.radius = 0.2f;
        head.excludeFromNavMesh = true;
        movement->leanObj = lean.transform;
        movement->leanCol = head;

        GameObject& holder = engine->CreateObject("Weapons");
        weapons = &holder.AddComponent<PlayerWeapons>();
        GameObject& gun = engine->CreateObject("Gun");
        gun.transform.SetParent(&holder.transform, false);
        weapon = &gun.AddComponent<WeaponBehavior>();
        weapon->haveWeapon = true;
        weapons->weaponOrder.emplace_back(*weapon);

        GameObject& camera = engine->CreateObject("Main Camera");
        auto& control = camera.AddComponent<CameraControl>();
        control.playerObj = *player;
        control.weaponObj = holder;
        control.SetEnabled(false);  // the view is not under test; the brain only reads its references
        CameraControl::instance = control;
    }

    BoxCollider& Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(centre);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // A wall standing on the floor, 3 m tall.
    BoxCollider& Wall(const std::string& name, const glm::vec3& foot, const glm::vec3& size) {
        return Box(name, foot + glm::vec3(0, size.y * 0.5f, 0), size);
    }

    void Bake() { ASSERT_TRUE(nav.BakeFromScene()); }

    // Puts the player's feet at `feet`.
    void PlacePlayer(const glm::vec3& feet) { player->transform.SetPosition(feet + glm::vec3(0, kPlayerHeight * 0.5f, 0)); }
    glm::vec3 PlayerFeet() const { return player->transform.Position() - glm::vec3(0, kPlayerHeight * 0.5f, 0); }
    // The player just fired a shot, out loud unless `silent`.
    void PlayerShoots(bool silent = false) {
        weapon->silentShots = silent;
        weapon->shootStartTime = static_cast<float>(Now());
    }

    // A route of waypoints, children "Waypoint 0", "Waypoint 1", ... of a WaypointGroup.
    WaypointGroup& Route(const std::string& name, const std::vector<glm::vec3>& points) {
        GameObject& group = engine->CreateObject(name);
        auto& route = group.AddComponent<WaypointGroup>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& point = engine->CreateObject(WaypointGroup::kWaypointPrefix + std::to_string(i));
            point.transform.SetParent(&group.transform, false);
            point.transform.SetPosition(points[i]);
            route.wayPoints.emplace_back(point.transform);
        }
        return route;
    }

    // An NPC whose origin is at its feet, facing +Z turned by `yaw`: agent, body capsule, weapon,
    // hit points and brain. `setUp` sets the brain's editor values before it is enabled.
    AI& Npc(const std::string& name, const glm::vec3& feet, const std::function<void(AI&)>& setUp = {}, float yaw = 0) {
        GameObject& object = engine->CreateObject(name);
        object.SetActive(false);
        object.transform.SetPosition(feet);
        object.transform.SetEulerAngles({0, yaw, 0});
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.radius = 0.4f;
        agent.height = 1.8f;
        auto& body = object.AddComponent<CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        body.excludeFromNavMesh = true;
        object.AddComponent<NpcAttack>().spread = 0.0f;
        object.AddComponent<NpcDamageReceiver>();
        AI& ai = object.AddComponent<AI>();
        if (setUp) setUp(ai);
        object.SetActive(true);
        return ai;
    }

    // A 1 s "shoot" clip and an "idle", "walk" and "run" clip, for the clip-player variant.
    static void GiveClips(GameObject& object) {
        auto& clips = object.AddComponent<ClipPlayer>();
        for (const char* name : {"idle", "walk", "run", "shoot"}) {
            auto clip = std::make_shared<AnimationClip>();
            clip->length = 1.0f;
            clips.AddClip(clip, name);
        }
    }

    // A silent clip of `seconds` at 1 kHz.
    static AudioClipPtr Clip(const std::string& name, float seconds) {
        return AudioClip::FromSamples(name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
    }

    float Distance(const AI& ai, const glm::vec3& point) const {
        const glm::vec3 p = ai.transform().Position();
        return glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z));
    }

    // Steps until `done`, at most `seconds` of game time; false when it never came.
    bool Until(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }

    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    // Coarse cells bake the arena fast; the clearance (0.4) is two of them.
    NavMeshSystem& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.4f, .cellSize = 0.2f});
    NpcRegistry* registry = nullptr;
    GameObject* player = nullptr;
    CharacterMover* capsule = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehavior* weapon = nullptr;
};

}  // namespace hh::test
