#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

// An NPC patrol route: ordered waypoint transforms. Unless the scene lists them in wayPoints, the
// route is taken, the first time it is asked for, from the children named "Waypoint 0",
// "Waypoint 1", …: each at the index its name gives. A number left out stays an empty entry, with
// a warning; other children are not waypoints.
class WaypointGroup : public Component {
public:
    static constexpr const char* kWaypointPrefix = "Waypoint ";
    static constexpr int kMaxWaypoints = 1024;

    std::vector<Ref<Transform>> wayPoints;

    const std::vector<Ref<Transform>>& WayPoints();
    // Entry `index`, or nullptr when it is out of range, empty or destroyed.
    Transform* WayPoint(int index);
    // The index of `point` in the route, or -1.
    int IndexOf(const Transform& point);

private:
    void CollectChildren();

    bool collected_ = false;
};

}  // namespace hh
