/*
 * Moves the player's capsule and ends the level when the player fails. Update gathers input each
 * frame into the stance flags, jumpRequested_ and sprintHeldSinceStep_; FixedUpdate consumes them,
 * settling the stance first because speed and sprint depend on it, then moving the capsule once.
 * Leaning runs in Update alone. Hurtful touches, the dead flag and the controller's onDied all
 * lead to ScheduleFailure, which lets only the first one through.
 */
#include "platform/kits/fps/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/SelfIgnoringCasts.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace hh {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMovingInput = 0.01f;
// A lean this small leaves the head behind cover: the lean collider stays off.
constexpr float kLeanColliderAmount = 0.1f;
// Heights closer than this count as equal, which ends a stance change and absorbs rounding.
constexpr float kHeightEpsilon = 1e-4f;

// Never overshoots: from 1.0 towards 0 with a step of 0.08 it gives 0.92, and within one step it
// returns the target itself.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// ScheduleFailure invokes the method by this name.
PlayerMovement::PlayerMovement() { ExposeMethod("PlayerFailed", [this] { PlayerFailed(); }); }

void PlayerMovement::Awake() {
    Instance = this;
    capsule = GetComponent<CharacterMover>();
    // Taken before a stance changes the capsule, since UpdateStance returns to this height when
    // the player stands up.
    if (capsule) standingHeight_ = capsule->height;
    if (!mainObj && transform().Parent()) mainObj = transform().Parent()->gameObject();
    input_ = PlayerInput::On(gameObject());
}

void PlayerMovement::Start() {
    controller_ = GetComponent<PlayerController>();
    if (controller_) {
        // The listener checks a Ref rather than using a bare pointer, because the controller may
        // raise onDied after this component is gone.
        const Ref<PlayerMovement> self(this);
        controller_->onDied.AddListener([self] {
            if (self) self->ScheduleFailure();
        });
    }
    if (leanCol) leanCol->SetEnabled(false);
    ReportEyeHeight();
}

void PlayerMovement::FixedUpdate() {
    input_->Poll();
    const bool sprintHeld = input_->sprintHold;
    // A hold seen by a frame between two physics steps counts too, so a short tap is not missed.
    const bool heldBefore = sprintWasHeld_ || sprintHeldSinceStep_;
    // A press and release that both fall between two steps leave sprintHeld false but
    // sprintHeldSinceStep_ true, so the release is still reported. This runs before the capsule
    // check and so works without a capsule.
    if (!firstStepDone_ || (heldBefore && !sprintHeld)) onSprintEnded.Invoke();
    firstStepDone_ = true;
    sprintWasHeld_ = sprintHeld;
    sprintHeldSinceStep_ = false;
    if (!capsule) return;

    const float dt = Time::DeltaTime();
    UpdateStance(dt);

    const bool alive = Alive();
    inputX = alive ? input_->moveX : 0.0f;
    inputY = alive ? input_->moveY : 0.0f;
    glm::vec3 wish(inputX, 0.0f, inputY);
    // Full input on both axes has length 1.41 and is cut to 1, so diagonals are no faster. Shorter
    // input stays as it is and gives a slower walk.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    moving = glm::length(wish) > kMovingInput;
    sprintActive = sprintHeld && moving && !crouched && !prone;
    const float speed = prone ? proneSpeed : crouched ? crouchSpeed : sprintActive ? sprintSpeed : walkSpeed;

    const MouseLook* look = controller_ && controller_->look ? controller_->look.Get() : nullptr;
    // During an idle orbit the body keeps its rotation, while movement below still follows the
    // view's yaw.
    if (look && !look->idleOrbit) transform().SetRotation(EulerToQuat({0.0f, ViewYaw(), 0.0f}));
    const glm::quat heading = look ? EulerToQuat({0.0f, ViewYaw(), 0.0f}) : transform().Rotation();
    glm::vec3 velocity = heading * wish * speed;
    velocity.y = 0.0f;

    if (capsule->IsGrounded()) {
        verticalSpeed_ = 0.0f;
        if (jumpRequested_ && alive) {
            verticalSpeed_ = jumpSpeed;
            jumping = true;
        }
    }
    // Cleared on the ground or not, so a jump pressed in mid-air is not saved up for the landing.
    jumpRequested_ = false;
    verticalSpeed_ += Physics::Gravity().y * dt;
    const CollisionFlags flags = capsule->Move((velocity + kUp * verticalSpeed_) * dt);
    if (capsule->IsGrounded()) {
        // The capsule may still count as grounded in the step it takes off, so a positive speed
        // keeps jumping set.
        if (verticalSpeed_ <= 0.0f) jumping = false;
        verticalSpeed_ = std::max(verticalSpeed_, 0.0f);
    } else if (flags.above && verticalSpeed_ > 0.0f) {
        verticalSpeed_ = 0.0f;  // head against the ceiling
    }
    fallingDistance = capsule->FallDistance();
}

void PlayerMovement::Update() {
    input_->Poll();
    // Gathers over all frames since the last physics step; FixedUpdate resets it.
    sprintHeldSinceStep_ = sprintHeldSinceStep_ || input_->sprintHold;
    ReadStanceInput();
    UpdateLean(Time::DeltaTime());
    if (!dead) return;
    // The flag is a request, taken back before it is served so that Fatal runs once for each time
    // it is set.
    dead = false;
    Fatal();
}

void PlayerMovement::ReadStanceInput() {
    if (!Alive()) return;
    if (input_->jumpPress) {
        // From a crouch or prone, jump only gets the player up.
        if (crouched || prone) {
            crouched = false;
            prone = false;
        } else {
            jumpRequested_ = true;
        }
    }
    if (input_->crouchPress) {
        // From prone this goes to a crouch; otherwise it toggles between crouching and standing.
        crouched = prone || !crouched;
        prone = false;
    }
    if (input_->pronePress) {
        prone = !prone;
        crouched = false;
    }
}

void PlayerMovement::UpdateStance(float dt) {
    const float target = prone ? proneHeight : crouched ? crouchHeight : standingHeight_;
    const float height = capsule->height;
    if (std::abs(target - height) < kHeightEpsilon) return;
    // At 4 units per second and a step of 0.02 s the height changes by 0.08, so going from 2.0 to
    // a crouch of 1.1 takes 12 steps.
    const float next = MoveTowards(height, target, stanceSpeed * dt);
    // Only growing needs room. With the default heights, a rise blocked at 0.8 leaves the player
    // prone, and one blocked higher up leaves a crouch.
    if (next > height && !HasHeadroom(next - height)) {
        // No room to rise: the player stays down, in the stance the capsule has room for.
        prone = height <= proneHeight + kHeightEpsilon;
        crouched = !prone;
        return;
    }
    capsule->height = next;
    // Half the change moves the origin, so the capsule's bottom stays where it was.
    transform().SetPosition(transform().Position() + kUp * ((next - height) * 0.5f));
    ReportEyeHeight();
}

// Sweeps a sphere up from the centre of the capsule's top cap. It is slightly narrower than the
// capsule, so that a wall touching its side is not taken for a ceiling.
bool PlayerMovement::HasHeadroom(float rise) const {
    const glm::vec3 top = transform().Position() + capsule->center + kUp * (capsule->height * 0.5f - capsule->radius);
    RaycastHit hit;
    return !SphereCastPast(transform(), top, capsule->radius * 0.95f, kUp, hit, rise + capsule->skinWidth);
}

void PlayerMovement::UpdateLean(float dt) {
    // Holding both lean keys cancels out to 0. Prone, sprinting or dead, the player eases back
    // upright.
    const float wanted = (!Alive() || prone || sprintActive)
                             ? 0.0f
                             : (input_->leanRightHold ? 1.0f : 0.0f) - (input_->leanLeftHold ? 1.0f : 0.0f);
    leanAmt = MoveTowards(leanAmt, wanted, leanSpeed * dt);
    const glm::vec3 right = transform().Right();
    const glm::vec3 head = transform().Position() + kUp * EyeHeight();
    // Walls shorten the reach, not leanAmt: at half lean and a distance of 0.45 the reach is
    // 0.225, and a wall met after 0.1 cuts it to 0.1. The head moves out again once the wall ends.
    float reach = leanAmt * leanDistance;
    if (std::abs(reach) > 0.0f) {
        const float side = reach > 0.0f ? 1.0f : -1.0f;
        RaycastHit hit;
        if (SphereCastPast(transform(), head, leanRadius, right * side, hit, std::abs(reach)))
            reach = side * std::min(std::abs(reach), hit.distance);
    }
    leanPos = reach;
    if (leanObj) leanObj->SetPosition(head + right * leanPos);
    if (leanCol) leanCol->SetEnabled(std::abs(leanAmt) > kLeanColliderAmount);
}

float PlayerMovement::EyeHeight() const {
    if (!capsule) return 0.0f;
    return capsule->center.y + capsule->height * 0.5f - headOffset;
}

void PlayerMovement::ReportEyeHeight() {
    const float eyes = EyeHeight();
    // An exact comparison is enough, as the stored value is a copy of an earlier result. It starts
    // at -1, so the first ordinary height is reported.
    if (eyes == reportedEyeHeight_) return;
    reportedEyeHeight_ = eyes;
    onEyeHeight.Invoke(eyes);
}

bool PlayerMovement::Alive() const { return !controller_ || !controller_->IsDead(); }

// Needs both the controller and its look to be set; FixedUpdate calls it only after checking them.
float PlayerMovement::ViewYaw() const { return controller_->look->transform().EulerAngles().y; }

void PlayerMovement::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.gameObject().CompareTag(kHurtTag)) return;
    Debug::Log("hurt");
    Fatal();
}

void PlayerMovement::Fatal() {
    if (controller_) controller_->ApplyDamage(kFatalDamage);
    // When the damage kills, onDied has already scheduled the failure and this call does nothing.
    // It matters without a controller, or when health above 100 outlasts the damage.
    ScheduleFailure();
}

void PlayerMovement::ScheduleFailure() {
    // One failure per player: a second touch of something that hurts, the dead flag set again, or
    // the death that the fatal damage itself raises, must not end the level a second time.
    if (failing_) return;
    // Set before the delayed call and not reset here, which is what keeps onFailed to one per
    // player.
    failing_ = true;
    Invoke("PlayerFailed", kFailDelay);
}

void PlayerMovement::PlayerFailed() { onFailed.Invoke(); }

}  // namespace hh
