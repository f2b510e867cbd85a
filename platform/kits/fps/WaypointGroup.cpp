/*
 * Builds a patrol route whose indices are the numbers in the children's names. The first call to
 * WayPoints fills the list through CollectChildren unless the scene has already done so, and
 * WayPoint and IndexOf go through WayPoints, so either may be the first call. Gaps stay as empty
 * entries, which callers walking the route must expect.
 */
#include "platform/kits/fps/WaypointGroup.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace hh {
namespace {

// The number in "Waypoint <n>", or -1 for any other name.
int WaypointNumber(std::string_view name) {
    const std::string_view prefix = WaypointGroup::kWaypointPrefix;
    if (!name.starts_with(prefix)) return -1;
    const std::string_view digits = name.substr(prefix.size());
    int number = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole remainder must be a number: "Waypoint 12" gives 12, while "Waypoint 12b", a bare
    // prefix or a number too big for int gives -1. "Waypoint -3" parses as -3, which
    // CollectChildren drops as negative.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return -1;
    return number;
}

}  // namespace

const std::vector<Ref<Transform>>& WaypointGroup::WayPoints() {
    if (!collected_) {
        // Set even when no child matches, so an empty route is not searched for again on every
        // call.
        collected_ = true;
        if (wayPoints.empty()) CollectChildren();
    }
    return wayPoints;
}

Transform* WaypointGroup::WayPoint(int index) {
    const std::vector<Ref<Transform>>& points = WayPoints();
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<std::size_t>(index)].Get();
}

int WaypointGroup::IndexOf(const Transform& point) {
    const std::vector<Ref<Transform>>& points = WayPoints();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].Get() == &point) return static_cast<int>(i);
    return -1;
}

void WaypointGroup::CollectChildren() {
    for (Transform* child : transform().Children()) {
        const int number = WaypointNumber(child->gameObject().name);
        if (number < 0) continue;
        // The highest number accepted is 1023; the limit keeps one mistyped name from growing the
        // list enormously.
        if (number >= kMaxWaypoints) {
            Debug::LogWarning("WaypointGroup '" + gameObject().name + "': \"" + child->gameObject().name +
                              "\" is past the last waypoint number a route may use; left out");
            continue;
        }
        const auto index = static_cast<std::size_t>(number);
        // Children may come in any order: if number 3 comes first, the list grows to four entries
        // and 0 to 2 wait empty.
        if (wayPoints.size() <= index) wayPoints.resize(index + 1);
        if (wayPoints[index])
            Debug::LogWarning("WaypointGroup '" + gameObject().name + "' has two \"" + child->gameObject().name +
                              "\"; the later one is used");
        wayPoints[index] = *child;
    }
    // Finds gaps only below the highest number present; a route that ends early gives no warning.
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        if (!wayPoints[i])
            Debug::LogWarning("WaypointGroup '" + gameObject().name + "' has no \"" + kWaypointPrefix +
                              std::to_string(i) + "\"; the route has a gap there");
}

}  // namespace hh
