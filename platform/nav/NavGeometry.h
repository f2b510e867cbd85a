#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace hh {

// The triangles a navmesh is baked from, in world space. Walkable surfaces must face up (counter-
// clockwise seen from above); downward faces only count as obstacles.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // An axis-aligned box with outward-facing sides.
    void AddBox(const glm::vec3& center, const glm::vec3& size);
    // A unit box (-0.5..0.5) placed by `transform`, e.g. a rotated ramp.
    void AddBox(const glm::mat4& transform);
    void Append(const NavGeometry& other);
};

}  // namespace hh
