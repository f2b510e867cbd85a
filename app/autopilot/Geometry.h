#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

// Small pieces of geometry the autopilot measures the scene with: on the floor plane (xz) and in
// the yaw and pitch a view is turned by.
namespace hh::autopilot {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

inline float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}
inline float YawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }
inline float PitchOf(const glm::vec3& direction) {
    const float length = glm::length(direction);
    return length > 0.0f ? glm::degrees(std::asin(std::clamp(direction.y / length, -1.0f, 1.0f))) : 0.0f;
}
inline glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Flat(a - b)); }

}  // namespace hh::autopilot
