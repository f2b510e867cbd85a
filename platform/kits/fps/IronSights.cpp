/*
 * Works out the weapon holder's local position from eased blends, a step-driven bob and offsets
 * that other components supply. Start captures the holder's position as the hip base. Update
 * rebuilds the place from that base instead of adding to the current one, so offsets never pile
 * up.
 */
#include "platform/kits/fps/IronSights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/physics/CharacterMover.h"

namespace hh {
namespace {

float Approach(float current, float target, float maxDelta) {
    // Landing exactly on the target when it is within reach prevents overshoot and jitter around
    // it.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void IronSights::Start() {
    controller_ = GetComponent<PlayerController>();
    movement_ = GetComponent<PlayerMovement>();
    if (controller_ && controller_->weaponObj) {
        hipPosition_ = controller_->weaponObj->transform.LocalPosition();
        sway_ = controller_->weaponObj->GetComponent<WeaponSway>();
    }
}

void IronSights::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    const bool zoomed = controller_ && controller_->zoomed;
    const bool sprinting = movement_ && movement_->sprintActive;
    // At the default speed of 8, a full raise takes 0.125 seconds.
    zoomBlend = Approach(zoomBlend, zoomed ? 1.0f : 0.0f, zoomSpeed * dt);
    sprintBlend_ = Approach(sprintBlend_, sprinting ? 1.0f : 0.0f, zoomSpeed * dt);

    const bool stepping = movement_ && movement_->moving && movement_->capsule && movement_->capsule->IsGrounded();
    if (stepping) {
        const float pace = sprinting ? movement_->sprintSpeed / movement_->walkSpeed : 1.0f;
        bobPhase_ = std::fmod(bobPhase_ + dt * bobSpeed * pace, 6.2831853f);
        const float amount = bobAmount * (zoomed ? 0.2f : 1.0f);
        side = std::sin(bobPhase_) * amount;
        // The absolute value makes the weapon dip twice per sideways swing, lowest as it passes
        // the middle.
        raise = -std::abs(std::cos(bobPhase_)) * amount * 0.5f;
    } else {
        // Eases a full-size bob out in a quarter of a second, so stopping does not make the weapon
        // jump.
        side = Approach(side, 0.0f, bobAmount * 4.0f * dt);
        raise = Approach(raise, 0.0f, bobAmount * 4.0f * dt);
    }

    if (!controller_ || !controller_->weaponObj) return;
    glm::vec3 place = hipPosition_ + (zoomPosition - hipPosition_) * zoomBlend + sprintOffset * sprintBlend_;
    place.x += side + (sway_ ? sway_->localSide : 0.0f);
    place.y += raise + jumpAmt + (sway_ ? sway_->localRaise : 0.0f);
    controller_->weaponObj->transform.SetLocalPosition(place);
}

}  // namespace hh
