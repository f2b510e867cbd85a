#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ai/FOVDetection.h"
#include "game/audio/AudioClipsSource.h"
#include "game/camera/CameraControl.h"
#include "game/characters/CharacterAnimations.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/GameFixture.h"

namespace hh::test {

// A floor of 40 x 40 m with its navmesh, the player (a 1.8 m capsule whose origin is its centre,
// with a head collider on a child), the camera and the look a kill takes over, the HUD and pause
// button it hides, and zombies of either kind built as the house builds them: agent, capsule,
// looping voice, the zombie state machine, an eye at 1.5 m. Zombie eyes are switched off unless a
// test wants them: the tests say what the zombie sees through `isInFov`.
class ZombieFixture : public GameFixture {
protected:
    static constexpr float kPlayerHeight = 1.8f;

    ZombieFixture() {
        GameObject& floor = engine->CreateObject("Floor");
        floor.transform.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};

        player = &engine->CreateObject("Player");
        player->tag = "Player";
        auto& capsule = player->AddComponent<CharacterMover>();
        capsule.radius = 0.4f;
        capsule.height = kPlayerHeight;
        movement = &player->AddComponent<PlayerMovement>();
        movement->SetEnabled(false);  // the dead flag stays where the zombie puts it
        GameObject& head = engine->CreateObject("Head");
        head.transform.SetParent(&player->transform, false);
        head.transform.SetLocalPosition({0, 0.7f, 0});
        auto& headBall = head.AddComponent<SphereCollider>();
        headBall.radius = 0.2f;
        headBall.excludeFromNavMesh = true;
        GameObject& feetPoint = engine->CreateObject("Feet");
        feetPoint.transform.SetParent(&player->transform, false);
        feetPoint.transform.SetLocalPosition({0, -kPlayerHeight * 0.5f, 0});
        playerFeet = &feetPoint.transform;
        PlacePlayer({0, 0, 6});

        GameObject& camera = engine->CreateObject("Main Camera");
        camera.transform.SetPosition({0, 1.6f, 6});
        auto& control = camera.AddComponent<CameraControl>();
        control.SetEnabled(false);  // the view's own steps are not under test
        CameraControl::instance = control;
        cameraControl = &control;
        look = &engine->CreateObject("Look").AddComponent<MouseLook>();
        hud = &engine->CreateObject("HUD");
        pauseButton = &engine->CreateObject("PauseButton");

        GameObject& manager = engine->CreateObject("PlayerManager");
        manager.SetActive(false);  // only its completion flag is read
        PlayerManager::instance = manager.AddComponent<PlayerManager>();

        GameObject& clips = engine->CreateObject("Clips");
        auto& registry = clips.AddComponent<AudioClipsSource>();
        registry.Sunspense = Silence("Sunspense", 3.0f);
        registry.passby = Silence("passby", 1.0f);
        AudioClipsSource::Instance = registry;
    }

    void Bake() { ASSERT_TRUE(nav.BakeFromScene()); }
    void PlacePlayer(const glm::vec3& feet) {
        player->transform.SetPosition(feet + glm::vec3(0, kPlayerHeight * 0.5f, 0));
    }

    template <class Kind, class Eye>
    Kind& Zombie(const std::string& name, const glm::vec3& feet, float yaw = 0.0f, bool eyeOn = false) {
        GameObject& object = engine->CreateObject(name);
        object.SetActive(false);
        object.transform.SetPosition(feet);
        object.transform.SetEulerAngles({0, yaw, 0});
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.stoppingDistance = 1.2f;
        agent.speed = 2.0f;
        agent.radius = 0.35f;
        auto& body = object.AddComponent<CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.7f;
        body.center = {0, 0.85f, 0};
        body.excludeFromNavMesh = true;
        auto& voice = object.AddComponent<AudioSource>();
        voice.SetClip(Silence("growl", 2.0f));
        voice.SetLoop(true);
        GameObject& model = engine->CreateObject("Model");
        model.transform.SetParent(&object.transform, false);
        Animator& animator = AddCharacterController(model, "zombie");
        GameObject& eyePoint = engine->CreateObject("Eye");
        eyePoint.transform.SetParent(&object.transform, false);
        eyePoint.transform.SetLocalPosition({0, 1.5f, 0});
        GameObject& gameOverPoint = engine->CreateObject("GameOverLook");
        gameOverPoint.transform.SetParent(&object.transform, false);
        gameOverPoint.transform.SetLocalPosition({0, 1.5f, 0.3f});

        Kind& zombie = object.AddComponent<Kind>();
        zombie.target = *playerFeet;  // chased and reached at the feet: the reach is measured on the floor
        zombie.UI = *hud;
        zombie.Pausebutton = *pauseButton;
        zombie.sml = *look;
        zombie.Anim = animator;
        zombie.LookAtPointForGameOver = gameOverPoint.transform;
        Eye& eye = object.AddComponent<Eye>();
        eye.player = player->transform;
        eye.maxAngle = 45.0f;
        eye.maxRadius = 10.0f;
        eye.raycastPoint = eyePoint.transform;
        eye.SetEnabled(eyeOn);
        object.SetActive(true);
        return zombie;
    }
    ZombieHandlerScript& Walker(const glm::vec3& feet, float yaw = 0.0f, bool eyeOn = false) {
        return Zombie<ZombieHandlerScript, FOVDetection>("Zombie", feet, yaw, eyeOn);
    }
    ZombieHandlerScript1& Shootable(const glm::vec3& feet, float yaw = 0.0f, bool eyeOn = false) {
        return Zombie<ZombieHandlerScript1, FOVDetection1>("Zombie1", feet, yaw, eyeOn);
    }

    static AudioClipPtr Silence(const std::string& name, float seconds) {
        return AudioClip::FromSamples(name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
    }
    // The state the base layer plays, or goes to while it blends.
    template <class Kind>
    static std::string State(const Kind& z) {
        return z.Anim->IsInTransition(0) ? z.Anim->NextStateName(0) : z.Anim->CurrentStateName(0);
    }
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    NavMeshSystem& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.35f, .cellSize = 0.2f});
    GameObject* player = nullptr;
    Transform* playerFeet = nullptr;
    PlayerMovement* movement = nullptr;
    CameraControl* cameraControl = nullptr;
    MouseLook* look = nullptr;
    GameObject* hud = nullptr;
    GameObject* pauseButton = nullptr;
};

}  // namespace hh::test
