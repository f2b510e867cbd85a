#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace hh::detail {

// Where a solid surface comes in the nearest-first order its pass draws in, so that what it hides
// is rejected by the depth test before it is shaded: the distance from the eye to the nearest
// point of its world box. A long wall beside the eye is then drawn before the rooms it hides (its
// centre may lie far ahead), and the floor of a room seen past a side wall is not drawn first for
// having its centre level with the eye. A box the eye stands over or under (its floor, its
// ceiling, the ground under the house) comes by its farthest point instead: whatever stands on it
// or hangs from it hides part of it, and it hides nothing but what lies beyond it.
inline float DrawOrder(const glm::vec3& eye, const glm::vec3& boxMin, const glm::vec3& boxMax) {
    const bool over = eye.x >= boxMin.x && eye.x <= boxMax.x && eye.z >= boxMin.z && eye.z <= boxMax.z;
    if (over) return glm::length(glm::max(glm::abs(boxMin - eye), glm::abs(boxMax - eye)));
    return glm::length(glm::clamp(eye, boxMin, boxMax) - eye);
}

}  // namespace hh::detail
