#include "game/characters/PlayerBodyAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/PlayerMovement.h"

namespace hh {
namespace {

constexpr float kStillBelow = 0.15f;  // m/s; slower is standing
constexpr float kJogFrom = 2.0f;
constexpr float kRunFrom = 4.5f;
constexpr float kSmoothing = 10.0f;  // per second, so a frame's jitter does not flip the gait

}  // namespace

std::string PlayerBodyAnimation::GaitFor(BodyStance stance, float speed) {
    const bool still = speed < kStillBelow;
    if (stance == BodyStance::Prone) return still ? "prone" : "crawl";
    if (stance == BodyStance::Crouched) return still ? "crouch" : "crouchwalk";
    if (still) return "idle";
    if (speed < kJogFrom) return "walk";
    if (speed < kRunFrom) return "jog";
    return "run";
}

// Each clip's stride is made for one ground speed; slower or faster plays it slower or faster, but
// a barely moving player still shuffles at half pace rather than in slow motion.
float PlayerBodyAnimation::RateFor(const std::string& gait, float speed) {
    const auto rate = [speed](float madeFor) { return std::max(speed, madeFor * 0.5f) / madeFor; };
    if (gait == "walk") return rate(1.0f);
    if (gait == "jog") return rate(3.0f);
    if (gait == "run") return rate(6.0f);
    if (gait == "crouchwalk") return rate(1.5f);
    if (gait == "crawl") return rate(0.75f);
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
    const BodyStance stance = !movement             ? BodyStance::Standing
                              : movement->prone    ? BodyStance::Prone
                              : movement->crouched ? BodyStance::Crouched
                                                   : BodyStance::Standing;
    const std::string gait = GaitFor(stance, smoothedSpeed_);
    if (gait != gait_ && clips->CrossFade(gait, fadeLength)) gait_ = gait;
    if (ClipState* state = clips->State(gait_)) state->speed = RateFor(gait_, smoothedSpeed_);
}

}  // namespace hh
