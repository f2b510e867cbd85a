#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

class CharacterMover;
class PlayerController;

// Walks the player's capsule from the "Horizontal" and "Vertical" axes, faster while "Sprint" is
// held, and carries the rules that end the player: touching an object tagged "hurt", or the dead
// flag set by an enemy, deals 100 damage and raises onFailed two seconds later.
//
// onSprintEnded fires at the first physics step and at the first physics step after each release
// of the sprint: the game shortens its battery from there.
class PlayerMovement : public Component {
public:
    static constexpr const char* kHurtTag = "hurt";
    static constexpr float kFatalDamage = 100.0f;
    static constexpr float kFailDelay = 2.0f;

    float walkSpeed = 3.0f;
    float sprintSpeed = 6.0f;
    bool dead = false;
    EventHook<> onFailed;
    EventHook<> onSprintEnded;

    PlayerMovement();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool IsSprinting() const { return sprinting_; }
    bool IsMoving() const { return moving_; }

private:
    void Fatal();
    void PlayerFailed();

    Ref<CharacterMover> mover_;
    Ref<PlayerController> controller_;
    bool firstStepDone_ = false;
    bool sprinting_ = false;
    bool moving_ = false;
};

}  // namespace hh
