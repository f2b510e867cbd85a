#pragma once

#include <glm/vec3.hpp>

namespace hh {

// A critically damped spring towards `target` that takes about `smoothTime` seconds to settle,
// keeping its speed in `velocity` from call to call. It never overshoots; a smoothing time of 0
// lands on the target at once.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace hh
