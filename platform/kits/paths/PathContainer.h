#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

// The number n of a waypoint named "Waypoint n" (decimal, nothing before or after), or nothing.
std::optional<int> WaypointIndexFromName(std::string_view name);

// A path: an ordered list of waypoint transforms. Unless the scene fills `waypoints` itself, they
// are the container's children named "Waypoint 0", "Waypoint 1", ..., in the order of their
// numbers, taken the first time the path is asked for; other children are not waypoints.
class PathContainer : public Component {
public:
    static constexpr const char* kWaypointPrefix = "Waypoint ";

    std::vector<Ref<Transform>> waypoints;

    // The waypoints in path order (destroyed ones read as empty handles).
    const std::vector<Ref<Transform>>& GetPathPoints();
    // Forgets the waypoints taken from the children, so the next ask takes them again.
    void Refresh();

private:
    bool collected_ = false;
};

}  // namespace hh
