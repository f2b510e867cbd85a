#pragma once

// Detour's side of NavMeshData, for the navigation sources only: game code never includes this.

#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>

#include "platform/nav/NavBakeSettings.h"

namespace hh::detail {

// Polygons carry up to three flags: walkable; closed (a closed gate: queries and the crowd leave
// such polygons out); shut (a shut gate: only the crowd leaves them out). A gate's polygons carry
// its id as their area.
inline constexpr unsigned short kWalkableFlag = 1;
inline constexpr unsigned short kClosedFlag = 2;
inline constexpr unsigned short kShutFlag = 4;

inline const float* Ptr(const glm::vec3& v) { return &v.x; }
inline float* Ptr(glm::vec3& v) { return &v.x; }
inline glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

struct NavMeshDetour {
    NavMeshDetour();
    ~NavMeshDetour();
    NavMeshDetour(const NavMeshDetour&) = delete;
    NavMeshDetour& operator=(const NavMeshDetour&) = delete;

    // The box searched around a point that should lie on the navmesh: wide enough for an agent
    // standing inside the wall clearance, tall enough for one whose pivot is at its middle.
    static glm::vec3 SearchExtents(float agentRadius, float agentHeight);

    // The nearest polygon inside the box around `point`, and the nearest point on it; 0 for none.
    dtPolyRef FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const;

    dtNavMesh* mesh = nullptr;
    // Queries keep their search nodes here, so even const queries write to it.
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavBakeSettings settings;
    int polygonCount = 0;
    std::vector<glm::vec3> debugTriangles;
    std::vector<glm::vec3> debugLines;
};

}  // namespace hh::detail
