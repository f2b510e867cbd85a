#pragma once

namespace hh {

// How a navmesh is baked: the size of the agent it is carved for, and the voxel grid it is built
// on. Agents of another radius still walk it; they just keep the baked clearance from the walls.
struct NavBakeSettings {
    float agentRadius = 0.5f;     // clearance kept from walls and ledges
    float agentHeight = 2.0f;     // headroom needed under ceilings, tables, stairs
    float maxClimb = 0.4f;        // the highest step walked up without a ramp
    float maxSlopeDegrees = 45.0f;

    // The voxel grid. Finer cells follow the walls more closely and bake slower. Walls take up to
    // a cell more than they are and the clearance is a whole number of cells, so a cell that
    // divides the radius keeps doorways open: at 0.1 a 1.2 m door lets a 0.5 m radius through,
    // at 0.15 it takes 1.6 m.
    float cellSize = 0.1f;
    float cellHeight = 0.1f;

    // Walkable patches smaller than this (in square metres) are dropped: window sills, shelf tops.
    float minRegionArea = 0.5f;
    // Patches smaller than this are merged into a neighbour, so rooms come out in few polygons.
    float mergeRegionArea = 4.0f;
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;  // in cells: how far an outline may stray from the voxel border

    bool operator==(const NavBakeSettings&) const = default;
};

}  // namespace hh
