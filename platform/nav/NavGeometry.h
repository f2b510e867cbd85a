#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hh {

// What a gate lets through. Open: every path and agent. Shut: not the crowd's walking agents, but
// path and raycast queries pass (a shut door that whoever asks may open: the player's route to it).
// Closed: nothing (a locked door).
enum class NavGateState { Open, Shut, Closed };

// A stretch of floor baked as polygons of its own, so that it can be closed to agents later (a
// door): the floor inside the upright prism over `corners` (x, z, convex, in order) between
// `minY` and `maxY`. `id` (1 to 62) names it to NavMeshData::SetGateState.
struct NavGateVolume {
    std::array<glm::vec2, 4> corners{};
    float minY = 0.0f;
    float maxY = 0.0f;
    int id = 1;

    bool operator==(const NavGateVolume&) const = default;
};

// The triangles a navmesh is baked from, in world space. Walkable surfaces must face up (counter-
// clockwise seen from above); downward faces only count as obstacles.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<NavGateVolume> gates;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // An axis-aligned box with outward-facing sides.
    void AddBox(const glm::vec3& center, const glm::vec3& size);
    // A unit box (-0.5..0.5) placed by `transform`, e.g. a rotated ramp.
    void AddBox(const glm::mat4& transform);
    void Append(const NavGeometry& other);

    bool operator==(const NavGeometry&) const = default;
};

}  // namespace hh
