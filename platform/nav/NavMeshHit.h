#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace hh {

// The answer of a navmesh query: where the point or ray met the navmesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // up for a sampled point; the edge's outward normal for a blocked ray
    float distance = std::numeric_limits<float>::infinity();
    bool hit = false;
};

}  // namespace hh
