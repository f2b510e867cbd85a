#pragma once

#include <glm/vec3.hpp>

namespace hh {

// One world-space line of a debug drawing (collider outlines, navmesh edges). The colour is sRGB.
struct LineSegment {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 colour{1.0f};
};

}  // namespace hh
