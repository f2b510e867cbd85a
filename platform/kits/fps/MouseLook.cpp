/*
 * Keeps the look as yaw and pitch numbers and builds the rig's rotation from them. Update polls
 * the input, fades the recoil and then applies the result, except in third person. Recoil stays
 * apart from yaw and pitch, so the view settles back on the player's own aim as it fades.
 */
#include "platform/kits/fps/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/PlayerInput.h"

namespace hh {
namespace {

// Seconds after playerMovedTime during which smoothing is skipped.
constexpr float kSnapWindow = 0.1f;

// Euler angles come back in [0, 360); the look counts pitch up from level, -180..180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void MouseLook::Awake() {
    const glm::vec3 euler = transform().EulerAngles();
    yaw = Signed(euler.y);
    // An Euler x of 350 becomes -10, then a pitch of 10 degrees up.
    pitch = std::clamp(-Signed(euler.x), minimumPitch, maximumPitch);
}

void MouseLook::Start() {
    if (!input) input = FindObjectOfType<PlayerInput>();
}

void MouseLook::Update() {
    horizontalDelta = 0.0f;
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;  // paused: the view holds still
    if (input) {
        input->Poll();
        horizontalDelta = input->lookX * sensitivity;
        // Keeps the angle small however long the player turns, without a jump in the rotation.
        yaw = std::fmod(yaw + horizontalDelta, 360.0f);
        pitch = std::clamp(pitch + input->lookY * sensitivity, minimumPitch, maximumPitch);
    }
    // Exponential decay is independent of frame rate: at the default 8, about 45% remains after
    // 0.1 seconds.
    const float recovery = std::exp(-recoilRecovery * dt);
    recoilX *= recovery;
    recoilY *= recovery;
    if (!thirdPerson) Apply(Time::GameTime() < playerMovedTime + kSnapWindow);
}

void MouseLook::SetView(float newYaw, float newPitch) {
    yaw = newYaw;
    pitch = std::clamp(newPitch, minimumPitch, maximumPitch);
    recoilX = 0.0f;
    recoilY = 0.0f;
    horizontalDelta = 0.0f;
    playerMovedTime = Time::GameTime();
    Apply(true);
}

void MouseLook::AddRecoil(float vertical, float horizontal) {
    recoilY += vertical;
    recoilX += horizontal;
}

void MouseLook::Apply(bool snap) {
    yawRotation = EulerToQuat({0.0f, yaw + recoilX, 0.0f});
    // The sum is clamped, so at the default limits a pitch of 80 with 10 of recoil shows 85.
    pitchRotation = EulerToQuat({-std::clamp(pitch + recoilY, minimumPitch, maximumPitch), 0.0f, 0.0f});
    const glm::quat wanted = baseRotation * yawRotation * pitchRotation;
    if (snap || smoothing <= 0.0f) {
        transform().SetRotation(wanted);
        return;
    }
    const float t = 1.0f - std::exp(-Time::DeltaTime() / smoothing);
    transform().SetRotation(glm::slerp(transform().Rotation(), wanted, t));
}

}  // namespace hh
