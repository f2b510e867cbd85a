#pragma once

#include <glm/vec3.hpp>

namespace hh {

// One segment of a collider's outline, in world space, for the renderer's debug overlay.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 colour{1.0f};
};

}  // namespace hh
