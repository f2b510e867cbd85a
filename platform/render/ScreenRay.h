#pragma once

#include <glm/vec3.hpp>

namespace hh {

// A ray through a point of the screen, from the camera's near plane into the scene, for picking
// what lies under a tap.
struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace hh
