#pragma once

#include <memory>
#include <string>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace hh::detail {

struct NavMeshDetour;

// Runs Recast's build (voxelise, filter, erode, regions, contours, polygons, detail heights) and
// loads the result into a single-tile Detour navmesh. Null with `failure` set when nothing
// walkable comes out or a step fails.
std::unique_ptr<NavMeshDetour> BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                                           std::string& failure);

}  // namespace hh::detail
