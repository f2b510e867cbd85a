/*
 * Assembles the player and camera rig that the camera tests share and keeps pointers to its parts.
 * The physics and input systems are member initialisers, so they are in the engine before the
 * constructor body adds objects and components. The body builds the player, the camera branch and
 * the visible body, then links them; it runs no frame, so a derived test can still change fields
 * before the components first update.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/camera/CameraControl.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/CameraClipPlayer.h"
#include "platform/kits/fps/IronSights.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace hh::test {

// The player's rig as a scene builds it: the player (capsule centred on its origin) with the kit's
// player components, and apart from it the camera parent with the mouse-look, the main camera with
// the controller under test, the weapon holder under the camera and the visible body. Physics and
// scripted input run; the floor's top is at y = 0 and the player faces +z.
class CameraFixture : public EngineFixture {
protected:
    CameraFixture() {
        // The position is the box's centre, so a height of 1 centred at -0.5 puts the top at 0.
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});

        GameObject& playerObject = engine->CreateObject("Player");
        player = &playerObject.transform;
        // Half the capsule's height is 0.9, so an origin at 0.92 leaves its bottom 0.02 above the
        // floor: close enough to count as standing, without starting inside it.
        player->SetPosition({0, 0.92f, 0});
        capsule = &playerObject.AddComponent<CharacterMover>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        playerInput = &playerObject.AddComponent<PlayerInput>();
        controller = &playerObject.AddComponent<PlayerController>();
        movement = &playerObject.AddComponent<PlayerMovement>();
        sights = &playerObject.AddComponent<IronSights>();

        GameObject& rig = engine->CreateObject("Camera Parent");
        cameraParent = &rig.transform;
        look = &rig.AddComponent<MouseLook>();
        GameObject& cameraObject = engine->CreateObject("Main Camera");
        cameraObject.transform.SetParent(cameraParent, false);
        mainCamera = &cameraObject.transform;
        clips = &cameraObject.AddComponent<CameraClipPlayer>();
        camera = &cameraObject.AddComponent<CameraControl>();
        camera->playerObj = playerObject;

        GameObject& holder = engine->CreateObject("Weapons");
        holder.transform.SetParent(mainCamera, false);
        // Set after parenting, so the offset is relative to the camera and not to the world.
        holder.transform.SetLocalPosition({0.2f, -0.2f, 0.4f});
        sway = &holder.AddComponent<WeaponSway>();
        weapons = &holder.AddComponent<PlayerWeapons>();
        GameObject& bodyObject = engine->CreateObject("Body");
        body = &bodyObject.AddComponent<VisibleBody>();

        // These links wait until the end because they refer to objects created after the player.
        controller->view = *mainCamera;
        controller->look = *look;
        controller->weaponObj = holder;
        controller->weapons = *weapons;
        movement->visibleBody = bodyObject;
    }

    // Adds a box given by its centre and full size. A wall at z = -3.1 with a depth of 0.2 thus
    // has its near face at -3.0.
    BoxCollider& Box(const char* name, const glm::vec3& position, const glm::vec3& size) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // Measured from camPos, the point the camera follows, and not from the player's origin. Being
    // a length, it carries no sign, so a test that cares about front or behind must check the
    // direction separately.
    float DistanceFromFollowPoint() const { return glm::length(mainCamera->Position() - camera->camPos); }

    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    InputSystem& input = engine->AddSystem<InputSystem>();

    // The pointers do not own anything: the objects belong to the engine, and a pointer is of use
    // only while its object exists.
    Transform* player = nullptr;
    CharacterMover* capsule = nullptr;
    PlayerInput* playerInput = nullptr;
    PlayerController* controller = nullptr;
    PlayerMovement* movement = nullptr;
    IronSights* sights = nullptr;
    Transform* cameraParent = nullptr;
    MouseLook* look = nullptr;
    Transform* mainCamera = nullptr;
    CameraClipPlayer* clips = nullptr;
    CameraControl* camera = nullptr;
    WeaponSway* sway = nullptr;
    PlayerWeapons* weapons = nullptr;
    VisibleBody* body = nullptr;
};

}  // namespace hh::test
