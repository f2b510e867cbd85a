#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"

namespace hh {

class CharacterMover;
class Collider;
class PlayerController;
class PlayerInput;

// Moves the player's capsule (the CharacterMover on the same object, whose object origin is best
// put at the capsule's centre): walking and sprinting relative to the camera rig's heading,
// crouching and lying prone, jumping, falling under the world's gravity, and leaning left and
// right around corners. It also carries the rules that end the player: touching an object tagged
// "hurt", or the dead flag set by an enemy, deals 100 damage and raises onFailed two seconds later;
// a death of any other cause (an NPC's fire) raises onFailed two seconds later too. Once per
// player, whatever comes after.
//
// Stances shrink the capsule with its feet kept in place, so the object's origin, and the camera
// that follows it, come down with it; onEyeHeight reports the eyes' height above the origin each
// time it changes, for a camera that sets its eye offset from it. Standing up waits for room
// above the head.
//
// onSprintEnded fires at the first physics step and at the first physics step after each release
// of the sprint input: the game shortens its battery from there.
//
// The fields after the settings are the movement's state, written by it and read by the camera and
// the NPCs.
class PlayerMovement : public Component {
public:
    static inline Ref<PlayerMovement> Instance;  // the player created last
    static constexpr const char* kHurtTag = "hurt";
    static constexpr float kFatalDamage = 100.0f;
    static constexpr float kFailDelay = 2.0f;

    float walkSpeed = 3.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 1.5f;
    float proneSpeed = 0.75f;
    float jumpSpeed = 4.5f;  // upward speed at take-off
    float crouchHeight = 1.1f;
    float proneHeight = 0.8f;
    float stanceSpeed = 4.0f;  // capsule height gained or lost per second
    float headOffset = 0.2f;   // the eyes' depth below the top of the capsule
    float leanDistance = 0.45f;
    float leanSpeed = 4.0f;    // of the lean amount, per second
    float leanRadius = 0.2f;   // the head's size against walls when leaning

    bool dead = false;
    EventHook<> onFailed;
    EventHook<> onSprintEnded;
    EventHook<float> onEyeHeight;

    Ref<CharacterMover> capsule;
    // The object the player is built under, its usual parent unless the controller removes it.
    Ref<GameObject> mainObj;
    // The object carrying the player's visible body.
    Ref<GameObject> visibleBody;
    // The leaning player's head: placed every frame; its collider is on only while leaning.
    Ref<Transform> leanObj;
    Ref<Collider> leanCol;
    float inputX = 0.0f;  // lateral input
    float inputY = 0.0f;
    float leanAmt = 0.0f;  // -1 fully left ... 1 fully right
    float leanPos = 0.0f;  // the head's sideways offset along the player's right, kept out of walls
    float fallingDistance = 0.0f;  // while airborne, the height lost since the highest point
    // When the player last let go of a carried object; the carry interaction sets it.
    float dropTime = -16.0f;
    bool moving = false;
    bool sprintActive = false;
    bool jumping = false;
    bool crouched = false;
    bool prone = false;

    PlayerMovement();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Height of the eyes above the object's origin in the current stance.
    float EyeHeight() const;
    float StandingHeight() const { return standingHeight_; }

private:
    bool Alive() const;
    float ViewYaw() const;
    void ReadStanceInput();
    void UpdateStance(float dt);
    bool HasHeadroom(float rise) const;
    void UpdateLean(float dt);
    void ReportEyeHeight();
    void Fatal();
    void ScheduleFailure();
    void PlayerFailed();

    Ref<PlayerController> controller_;
    Ref<PlayerInput> input_;
    float standingHeight_ = 2.0f;
    float verticalSpeed_ = 0.0f;
    float reportedEyeHeight_ = -1.0f;
    bool jumpRequested_ = false;
    bool firstStepDone_ = false;
    bool sprintWasHeld_ = false;
    bool sprintHeldSinceStep_ = false;
    bool failing_ = false;
};

}  // namespace hh
