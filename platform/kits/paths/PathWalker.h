#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hh {

class NavMeshAgent;
class PathContainer;

// The kit's own walker: walks its object's navigation agent from waypoint to waypoint of a path,
// round and round (or once), at its own speed. When it starts moving it takes its path from
// `pathSource` when the scene gave one (the path of whatever is being played), else from
// `pathContainer`; with neither it logs "<name> has no path! Please set Path Container." and stays.
class PathWalker : public Component {
public:
    Ref<PathContainer> pathContainer;
    std::function<PathContainer*()> pathSource;
    bool onStart = true;
    bool loop = true;
    float speed = 1.0f;

    PathWalker();

    void Start() override;

    void StartMove();
    void Stop();
    // The waypoint being walked to, in path order (-1 before the walk starts).
    int CurrentWaypoint() const { return current_; }

private:
    Task Walk();

    Ref<NavMeshAgent> agent_;
    int current_ = -1;
};

}  // namespace hh
