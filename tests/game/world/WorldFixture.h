#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/characters/CharacterAnimations.h"
#include "game/world/DoorTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {

// A house registry with every door unlocked unless a test locks it, the player (a collider tagged
// "Player") and lockable doors built as the house builds them: a pivot with the "door" machine, the
// leaf below it under the door's name, and a trigger volume with a DoorTrigger.
class WorldFixture : public EngineFixture {
protected:
    WorldFixture() {
        engine->AddSystem<PhysicsWorld>();
        GameObject& house = engine->CreateObject("House");
        registry = &house.AddComponent<HouseRegistry>();
        GameObject& playerObject = engine->CreateObject("Player");
        playerObject.tag = "Player";
        playerObject.transform.SetPosition({50, 0, 50});
        player = &playerObject.AddComponent<BoxCollider>();
        GameObject& stranger = engine->CreateObject("Crate");
        stranger.transform.SetPosition({-50, 0, -50});
        other = &stranger.AddComponent<BoxCollider>();
    }

    struct Door {
        Animator* animator;
        DoorTrigger* trigger;
        GameObject* leaf;
    };

    Door MakeDoor(DoorType type) {
        const std::string name = DoorObjectName(type);
        GameObject& pivot = engine->CreateObject(name + " Pivot");
        pivot.transform.SetPosition({static_cast<float>(static_cast<int>(type)) * 10.0f, 0, 0});
        Animator& animator = AddCharacterController(pivot, "door");
        GameObject& leaf = engine->CreateObject(name);
        leaf.transform.SetParent(&pivot.transform, false);
        leaf.transform.SetLocalPosition({0.7f, 1.0f, 0.0f});
        leaf.AddComponent<MeshRenderer>(Mesh::Box({1.4f, 2.0f, 0.05f}), Material{});
        GameObject& volume = engine->CreateObject(name + " Volume");
        volume.transform.SetPosition(pivot.transform.Position());
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        DoorTrigger& trigger = volume.AddComponent<DoorTrigger>();
        trigger.animator = animator;
        return {&animator, &trigger, &leaf};
    }

    void Lock(DoorType type, GameObject* key = nullptr) {
        DoorStateChecker* record = registry->Record(type);
        record->doorState = true;
        record->doorKey = key;
    }

    static bool Open(const Door& door) { return door.animator->GetBool("openDoor"); }
    // The leaf's turn about the hinge, in degrees.
    static float Swing(const Door& door) { return door.animator->transform().LocalEulerAngles().y; }

    HouseRegistry* registry = nullptr;
    Collider* player = nullptr;
    Collider* other = nullptr;
};

}  // namespace hh::test
