#include "platform/nav/detail/Crowd.h"

#include <algorithm>

#include "platform/nav/detail/NavMeshDetour.h"

namespace hh::detail {
namespace {

// Velocity sampling per avoidance level, from coarse to fine. Finer sampling finds gaps in a
// crowd sooner and costs more per agent; the low levels are for swarms far from the player.
struct AvoidanceSampling {
    unsigned char divisions, rings, depth;
};
constexpr AvoidanceSampling kSampling[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

}  // namespace

Crowd::Crowd(NavMeshDetour& mesh, int capacity, float maxAgentRadius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity) {
    if (!crowd_ || !crowd_->init(capacity, maxAgentRadius, mesh.mesh)) return;
    crowd_->getEditableFilter(kWalkersFilter)->setIncludeFlags(kWalkableFlag);
    crowd_->getEditableFilter(kWalkersFilter)->setExcludeFlags(kClosedFlag | kShutFlag);
    crowd_->getEditableFilter(kThroughShutFilter)->setIncludeFlags(kWalkableFlag);
    crowd_->getEditableFilter(kThroughShutFilter)->setExcludeFlags(kClosedFlag);
    for (int level = 0; level < 4; ++level) {
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(level);
        params.velBias = 0.5f;
        params.adaptiveDivs = kSampling[level].divisions;
        params.adaptiveRings = kSampling[level].rings;
        params.adaptiveDepth = kSampling[level].depth;
        crowd_->setObstacleAvoidanceParams(level, &params);
    }
    valid_ = true;
}

Crowd::~Crowd() { dtFreeCrowd(crowd_); }

}  // namespace hh::detail
