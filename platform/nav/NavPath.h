#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace hh {

enum class NavPathStatus {
    Complete,  // ends at the requested point
    Partial,   // ends as near to it as the navmesh allows: the point is cut off
    Invalid,   // no path: an end is off the navmesh, or nothing is baked
};

const char* ToString(NavPathStatus status);

// A walkable route as straight segments on the navmesh, from start to end.
struct NavPath {
    std::vector<glm::vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;

    void Clear() {
        corners.clear();
        status = NavPathStatus::Invalid;
    }
    float Length() const;
};

}  // namespace hh
