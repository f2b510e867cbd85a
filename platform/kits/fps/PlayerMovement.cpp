#include "platform/kits/fps/PlayerMovement.h"

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collision.h"

namespace hh {

PlayerMovement::PlayerMovement() { ExposeMethod("PlayerFailed", [this] { PlayerFailed(); }); }

void PlayerMovement::Awake() {
    mover_ = GetComponent<CharacterMover>();
    controller_ = GetComponent<PlayerController>();
}

void PlayerMovement::FixedUpdate() {
    const bool sprintHeld = Input::GetButton("Sprint");
    if (!firstStepDone_ || (sprinting_ && !sprintHeld)) onSprintEnded.Invoke();
    firstStepDone_ = true;
    sprinting_ = sprintHeld;

    if (!mover_) return;
    glm::vec3 input(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    moving_ = glm::length(input) > 0.01f;
    const glm::vec3 velocity = transform().TransformDirection(input) * (sprinting_ ? sprintSpeed : walkSpeed);
    mover_->SimpleMove(velocity);
}

void PlayerMovement::Update() {
    if (!dead) return;
    dead = false;
    Fatal();
}

void PlayerMovement::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.gameObject().CompareTag(kHurtTag)) return;
    Debug::Log("hurt");
    Fatal();
}

void PlayerMovement::Fatal() {
    if (controller_) controller_->ApplyDamage(kFatalDamage);
    Invoke("PlayerFailed", kFailDelay);
}

void PlayerMovement::PlayerFailed() { onFailed.Invoke(); }

}  // namespace hh
