#pragma once

// DetourCrowd's side of NavMeshSystem, for the navigation sources only.

#include <DetourCrowd.h>

namespace hh::detail {

struct NavMeshDetour;

// One dtCrowd over one baked navmesh, with avoidance set up for each ObstacleAvoidance level.
// Agents live in numbered slots; the number stays fixed while the agent is in the crowd.
class Crowd {
public:
    Crowd(NavMeshDetour& mesh, int capacity, float maxAgentRadius);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    bool Valid() const { return valid_; }
    int Capacity() const { return capacity_; }
    dtCrowd& Raw() const { return *crowd_; }
    NavMeshDetour& Mesh() const { return mesh_; }
    // The crowd's query filters: kWalkersFilter keeps out of shut and closed gates, kThroughShut
    // out of closed ones only.
    static constexpr int kWalkersFilter = 0;
    static constexpr int kThroughShutFilter = 1;
    const dtQueryFilter& Filter(int type = kWalkersFilter) const { return *crowd_->getFilter(type); }

private:
    NavMeshDetour& mesh_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    bool valid_ = false;
};

}  // namespace hh::detail
