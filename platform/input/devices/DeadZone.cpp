/*
 * Rescales a stick's length while keeping its direction.
 */
#include "platform/input/devices/DeadZone.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace hh {

glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    deadZone = std::clamp(deadZone, 0.0f, 0.99f);
    if (!(length > deadZone)) return glm::vec2(0.0f);  // also catches a NaN length
    // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5.
    const float stretched = (std::min(length, 1.0f) - deadZone) / (1.0f - deadZone);
    return stick * (stretched / length);
}

}  // namespace hh
