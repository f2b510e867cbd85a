#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace hh::detail {

struct NavMeshDetour;

// Runs Recast's build (voxelise, filter, erode, regions, contours, polygons, detail heights) and
// loads the result into a single-tile Detour navmesh. Null with `failure` set when nothing
// walkable comes out or a step fails. Recast's warnings go to `warnings` when given (a bake on a
// worker thread, which must not log), else to the log.
std::unique_ptr<NavMeshDetour> BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                                           std::string& failure, std::vector<std::string>* warnings = nullptr);

}  // namespace hh::detail
