/*
 * Moves a value or a point towards a target one frame at a time, carrying the speed between calls
 * in the caller's velocity. The two overloads run the same spring step and differ in how they
 * detect that the target has been passed.
 */
#include "game/camera/SmoothDamp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace hh {
namespace {

// Keeps the division by smoothTime finite when it is 0.
constexpr float kShortestTime = 0.0001f;

// The spring's decay over one step, from the series of e^-x good to a few parts in a thousand.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(kShortestTime, smoothTime);
    const float decay = Decay(omega * deltaTime);
    const float change = current - target;
    // Taken from the old velocity, so it must come before the next line overwrites it. From 0 to
    // 10 at rest, with smoothTime 1 and deltaTime 0.1, omega is 2, pull is -2 and decay about
    // 0.819, giving velocity 3.28 and result 0.17.
    const float pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    float result = target + (change + pull) * decay;
    // Past the target: stop on it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    const float omega = 2.0f / std::max(kShortestTime, smoothTime);
    const float decay = Decay(omega * deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    glm::vec3 result = target + (change + pull) * decay;
    // One test for the whole vector: the dot product turns positive once the result lies beyond
    // the target along the line of approach, so sideways drift alone doesn't stop it.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

}  // namespace hh
