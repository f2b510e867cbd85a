#include "game/characters/PlayerBodyAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {
namespace {

constexpr float kStillBelow = 0.15f;  // m/s; slower is standing
constexpr float kJogFrom = 2.0f;
constexpr float kRunFrom = 4.5f;
constexpr float kSmoothing = 10.0f;  // per second, so a frame's jitter does not flip the gait

}  // namespace

std::string PlayerBodyAnimation::GaitFor(float speed) {
    if (speed < kStillBelow) return "idle";
    if (speed < kJogFrom) return "walk";
    if (speed < kRunFrom) return "jog";
    return "run";
}

float PlayerBodyAnimation::RateFor(const std::string& gait, float speed) {
    if (gait == "walk") return std::max(speed, 0.5f) / 1.0f;
    if (gait == "jog") return speed / 3.0f;
    if (gait == "run") return speed / 6.0f;
    return 1.0f;
}

void PlayerBodyAnimation::Start() {
    if (player) lastPosition_ = player->Position();
}

void PlayerBodyAnimation::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (!player || !clips || dt <= 0.0f) return;
    const glm::vec3 position = player->Position();
    const glm::vec3 moved = position - lastPosition_;
    lastPosition_ = position;
    const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    smoothedSpeed_ += (speed - smoothedSpeed_) * std::min(1.0f, kSmoothing * dt);
    const std::string gait = GaitFor(smoothedSpeed_);
    if (gait != gait_ && clips->CrossFade(gait, fadeLength)) gait_ = gait;
    if (ClipState* state = clips->State(gait_)) state->speed = RateFor(gait_, smoothedSpeed_);
}

}  // namespace hh
