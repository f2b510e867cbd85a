/*
 * Builds the scene the first-person kit tests share: an engine with physics and input set by the
 * test, a floor, and on request a player put together from its components. SpawnPlayer wires the
 * parts to each other by hand and returns a KitPlayer, whose pointers let a test reach each part
 * directly. Tests then set input axes or fields, run frames and read the results back.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hh::test {

// The player as the kit expects it: the capsule's centre at the object's origin, the camera rig
// riding at its eyes with the mouse-look, and a lean point with its collider.
struct KitPlayer {
    // The struct owns nothing: the objects are made through the engine, and a copy of it refers to
    // the same player.
    GameObject* object = nullptr;
    CharacterMover* capsule = nullptr;
    PlayerController* controller = nullptr;
    PlayerMovement* movement = nullptr;
    MouseLook* look = nullptr;
    Transform* view = nullptr;

    glm::vec3 Position() const { return object->transform.Position(); }
    // Half the height below the capsule's centre. With no centre offset, a player spawned at feet
    // y = 0 has its origin at 0.92, and 0.92 - 0.9 gives 0.02.
    float Feet() const { return Position().y + capsule->center.y - capsule->height * 0.5f; }
};

// A headless engine with physics, scripted input and a floor whose top is at y = 0.
class KitFixture : public EngineFixture {
protected:
    static constexpr float kStandingHeight = 1.8f;

    // The box is centred on its position, so a height of 1 at y = -0.5 puts the top at 0. The
    // systems declared below are members, hence already added when this body creates the first
    // collider.
    KitFixture() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    KitPlayer SpawnPlayer(const glm::vec3& feet = {0, 0, 0}, Transform* parent = nullptr) {
        KitPlayer p;
        p.object = &engine->CreateObject("Player");
        if (parent) p.object->transform.SetParent(parent, false);
        // Set after parenting, so that attaching to the parent cannot shift it. The extra 0.02
        // starts the capsule just clear of the floor instead of touching it.
        p.object->transform.SetPosition(feet + glm::vec3(0, kStandingHeight * 0.5f + 0.02f, 0));
        p.capsule = &p.object->AddComponent<CharacterMover>();
        p.capsule->radius = 0.4f;
        p.capsule->height = kStandingHeight;
        p.object->AddComponent<PlayerInput>();
        p.controller = &p.object->AddComponent<PlayerController>();
        p.movement = &p.object->AddComponent<PlayerMovement>();

        GameObject& rig = engine->CreateObject("Camera Parent");
        rig.transform.SetParent(&p.object->transform, false);
        // The eye height is read from the movement component, which therefore has to be added
        // before the rig is placed.
        rig.transform.SetLocalPosition({0, p.movement->EyeHeight(), 0});
        p.look = &rig.AddComponent<MouseLook>();
        GameObject& camera = engine->CreateObject("Main Camera");
        camera.transform.SetParent(&rig.transform, false);
        p.view = &camera.transform;
        p.controller->view = camera.transform;
        p.controller->look = *p.look;

        GameObject& lean = engine->CreateObject("Lean Point");
        lean.transform.SetParent(&p.object->transform, false);
        auto& head = lean.AddComponent<SphereCollider>();
        head.radius = 0.2f;
        p.movement->leanObj = lean.transform;
        p.movement->leanCol = head;
        return p;
    }

    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    InputSystem& input = engine->AddSystem<InputSystem>();
};

}  // namespace hh::test
