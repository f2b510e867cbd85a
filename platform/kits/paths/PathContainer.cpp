/*
 * Turns numbered child objects into an ordered path, collected on the first request and kept until
 * Refresh. Unlike an indexed route, the path closes gaps: children 0, 2 and 5 become entries 0, 1
 * and 2.
 */
#include "platform/kits/paths/PathContainer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/core/GameObject.h"

namespace hh {

std::optional<int> WaypointIndexFromName(std::string_view name) {
    const std::string_view prefix = PathContainer::kWaypointPrefix;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int value = 0;
    const char* last = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), last, value);
    // Rejects trailing text and overflow; a negative number does parse, and GetPathPoints filters
    // it out.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

const std::vector<Ref<Transform>>& PathContainer::GetPathPoints() {
    // A list filled by the scene returns here with collected_ still false, which is how Refresh
    // knows to leave it alone.
    if (collected_ || !waypoints.empty()) return waypoints;
    collected_ = true;
    std::vector<std::pair<int, Transform*>> numbered;
    for (Transform* child : transform().Children())
        if (const std::optional<int> index = WaypointIndexFromName(child->gameObject().name); index && *index >= 0)
            numbered.emplace_back(*index, child);
    // Being stable, the sort keeps children with equal numbers in child order, and both stay in
    // the path.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, point] : numbered) waypoints.emplace_back(*point);
    return waypoints;
}

void PathContainer::Refresh() {
    if (!collected_) return;
    collected_ = false;
    waypoints.clear();
}

}  // namespace hh
