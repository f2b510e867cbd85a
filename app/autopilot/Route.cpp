#include "autopilot/Route.h"

#include "autopilot/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>

#include "game/world/DoorTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

using autopilot::Flat;
using autopilot::FlatDistance;
using autopilot::kUp;
// The door is passed from a spot this far from the doorway and this far beyond its latch, where
// neither the leaf nor the player's body is in the other's way while it swings.
constexpr float kAsideDepth = 1.35f;
constexpr float kAsideBeyondLatch = 0.1f;
// Where to come from when the door is shut: out of the leaf's sweep and of the reach that opens it.
constexpr float kApproachDepth = 2.4f;
constexpr float kBeyondDepth = 1.2f;
// The leaf is taken as open when it stands this far out and has stopped moving for some frames.
constexpr float kOpenEnough = 60.0f;
constexpr int kRestFrames = 5;
constexpr float kLongestWait = 4.0f;
constexpr float kCornerReach = 0.35f;
// An open leaf is walked round, by a spot this far past its edge, keeping the body this far from it.
constexpr float kLeafInTheWay = 30.0f;
constexpr float kBodyClearance = 0.4f;
constexpr float kPastLeaf = 0.8f;
// A way is checked for watched spots this often along it; a spot gone by counts as reached this near.
constexpr float kWatchStep = 0.5f;
constexpr float kViaReach = 0.6f;
// A way round is looked for on cells this wide, this far beyond the start and the goal, over at
// most so many cells; the first steps from where the player stands may be in sight.
constexpr float kCell = 0.6f;
constexpr float kSearchMargin = 12.0f;
constexpr int kMostCells = 6000;
constexpr float kLeavingSight = 1.5f;
constexpr float kWatchedCost = 12.0f;

float Cross2(const glm::vec3& a, const glm::vec3& b) { return a.x * b.z - a.z * b.x; }

// Where the straight lines a0-a1 and b0-b1 (xz) meet, as fractions along each; false when they do not.
bool SegmentsMeet(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1, float* atA = nullptr) {
    const glm::vec3 a = Flat(a1 - a0);
    const glm::vec3 b = Flat(b1 - b0);
    const float denominator = Cross2(a, b);
    if (std::abs(denominator) < 1e-6f) return false;
    const glm::vec3 offset = Flat(b0 - a0);
    const float t = Cross2(offset, b) / denominator;
    const float u = Cross2(offset, a) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    if (atA) *atA = t;
    return true;
}

// A ceiling: drawn flat, higher than anyone's head and wider than a table.
constexpr float kRoofLowest = 2.2f;
constexpr float kRoofThickest = 0.3f;
constexpr float kRoofSmallest = 4.0f;  // square metres

std::optional<glm::vec3> OnMesh(const glm::vec3& point, float within) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(point, within, hit) || FlatDistance(hit.position, point) > within) return std::nullopt;
    return hit.position;
}

}  // namespace

float Doorway::OpenAngle() const {
    if (!pivot || !pivot->Parent()) return 0.0f;
    const glm::vec3 now = Flat(pivot->Right());
    const glm::vec3 shut = Flat(pivot->Parent()->Right());
    const float lengths = glm::length(now) * glm::length(shut);
    if (lengths < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(now, shut) / lengths, -1.0f, 1.0f)));
}

float Doorway::SideOf(const glm::vec3& point) const { return glm::dot(Flat(point - hinge), across) >= 0.0f ? 1.0f : -1.0f; }

bool Doorway::Crosses(const glm::vec3& a, const glm::vec3& b, float* at) const {
    return SegmentsMeet(a, b, hinge, hinge + along * width, at);
}

glm::vec3 Doorway::LeafDirection() const {
    const glm::vec3 direction = pivot ? Flat(pivot->Right()) : along;
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : along;
}

bool Doorway::WalkHitsOpenLeaf(const glm::vec3& a, const glm::vec3& b, float clearance) const {
    if (OpenAngle() < kLeafInTheWay) return false;
    // The leaf, and the body's half-width either side of it and past its edge.
    const glm::vec3 leaf = LeafDirection();
    const glm::vec3 end = hinge + leaf * (width + clearance);
    if (SegmentsMeet(a, b, hinge, end)) return true;
    if (clearance <= 0.0f) return false;
    const glm::vec3 side = glm::cross(kUp, leaf) * clearance;
    return SegmentsMeet(a, b, hinge + side, end + side) || SegmentsMeet(a, b, hinge - side, end - side);
}

std::optional<glm::vec3> Doorway::PastLeaf(float side, float floor) const {
    const glm::vec3 leaf = LeafDirection();
    const glm::vec3 sideways = glm::cross(kUp, leaf) * side;
    for (const float beyond : {kPastLeaf, kPastLeaf + 0.4f, kPastLeaf - 0.2f}) {
        for (const float aside : {0.5f, 0.2f, 0.8f}) {
            glm::vec3 spot = hinge + leaf * (width + beyond) + sideways * aside;
            spot.y = floor;
            if (const auto onMesh = OnMesh(spot, 0.2f)) return onMesh;
        }
    }
    return std::nullopt;
}

float Doorway::LeafSideOf(const glm::vec3& point) const {
    return glm::dot(Flat(point - hinge), glm::cross(kUp, LeafDirection())) >= 0.0f ? 1.0f : -1.0f;
}

std::vector<Doorway> Doorway::InScene() {
    std::vector<Doorway> doors;
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return doors;
    for (DoorTrigger* trigger : engine->FindObjectsOfType<DoorTrigger>()) {
        if (!trigger->animator) continue;
        Transform& pivot = trigger->animator->transform();
        const glm::vec3 middle = trigger->transform().Position();
        Doorway door;
        door.hinge = pivot.Position();
        const glm::vec3 half = Flat(middle - door.hinge);
        if (glm::length(half) < 0.1f) continue;
        door.width = 2.0f * glm::length(half);
        door.along = glm::normalize(half);
        door.across = glm::normalize(glm::cross(kUp, door.along));
        door.pivot = Ref<Transform>(&pivot);
        doors.push_back(door);
    }
    return doors;
}

std::vector<Roof> Roof::InScene() {
    std::vector<Roof> roofs;
    for (const MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        if (!renderer->mesh) continue;
        const MeshBounds& bounds = renderer->mesh->Bounds();
        const Transform& at = renderer->transform();
        glm::vec3 low(std::numeric_limits<float>::infinity());
        glm::vec3 high(-std::numeric_limits<float>::infinity());
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                                  corner & 4 ? bounds.max.z : bounds.min.z};
            const glm::vec3 world = at.TransformPoint(local);
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
        if (low.y < kRoofLowest || high.y - low.y > kRoofThickest || (high.x - low.x) * (high.z - low.z) < kRoofSmallest)
            continue;
        roofs.push_back({low.x, low.z, high.x, high.z});
    }
    return roofs;
}

bool Route::UnderTheRoof(const glm::vec3& spot) const {
    return std::any_of(roofs_.begin(), roofs_.end(), [&](const Roof& roof) { return roof.Covers(spot); });
}

std::optional<float> Route::PathLength(const glm::vec3& from, const glm::vec3& to) {
    NavPath path;
    if (!NavMesh::CalculatePath(from, to, path) || path.status != NavPathStatus::Complete) return std::nullopt;
    return path.Length();
}

bool Route::InADoorsSwing(const glm::vec3& point) const {
    for (const Doorway& door : doors_)
        if (FlatDistance(point, door.hinge) < door.width + kBodyClearance) return true;
    return false;
}

float Route::Wary(const glm::vec3& spot) const { return wary_ ? wary_(spot) : 0.0f; }

bool Route::Go(const glm::vec3& from, const glm::vec3& goal, float tolerance) {
    goal_ = goal;
    tolerance_ = tolerance;
    replans_ = 0;
    pass_.reset();
    laterVias_ = Unwatched(from, goal, true);
    via_.reset();
    if (!laterVias_.empty()) {
        via_ = laterVias_.front();
        laterVias_.erase(laterVias_.begin());
    }
    return Plan(from);
}

bool Route::Arrived(const glm::vec3& feet) const {
    return !pass_ && !via_ && FlatDistance(feet, goal_) <= tolerance_;
}

// Whether any stretch of the navmesh path between two points lies in a watched spot.
bool Route::PathWatched(const glm::vec3& from, const glm::vec3& to, float* length) const {
    NavPath path;
    if (!NavMesh::CalculatePath(from, to, path) || path.status != NavPathStatus::Complete) return true;
    if (length) *length = path.Length();
    glm::vec3 previous = from;
    for (const glm::vec3& corner : path.corners) {
        const float leg = FlatDistance(previous, corner);
        for (float along = 0.0f; along < leg; along += kWatchStep) {
            const glm::vec3 at = previous + (corner - previous) * (along / leg);
            if (FlatDistance(at, from) > kWatchStep && (watched_(at) || Wary(at) > 0.0f)) return true;
        }
        previous = corner;
    }
    return watched_(to);
}

// When the way lies in a threat's sight: the spots to go by, in turn, on a way round all that is
// watched. The floor is laid out in cells, searched outwards from the start for the shortest way
// over cells nobody is known to see (the first steps may still be in sight: that is where the
// player stands), then drawn tight into straight stretches, each clear on the navmesh and unwatched.
void Route::Rethink(const glm::vec3& from) {
    if (!active_ || pass_) return;
    std::vector<glm::vec3> spots = Unwatched(from, goal_, false);
    if (spots.empty() && via_) return;  // no better way found: on by the old one
    laterVias_ = std::move(spots);
    via_.reset();
    if (!laterVias_.empty()) {
        via_ = laterVias_.front();
        laterVias_.erase(laterVias_.begin());
    }
    const int replans = replans_;
    Plan(from);
    replans_ = replans;
}

std::vector<glm::vec3> Route::Unwatched(const glm::vec3& from, const glm::vec3& goal, bool tell) const {
    if (!watched_ || !PathWatched(from, goal, nullptr) || watched_(goal)) return {};
    const glm::vec3 low = glm::min(from, goal) - glm::vec3(kSearchMargin, 0.0f, kSearchMargin);
    const glm::vec3 high = glm::max(from, goal) + glm::vec3(kSearchMargin, 0.0f, kSearchMargin);
    const int columns = static_cast<int>((high.x - low.x) / kCell) + 1;
    const int rows = static_cast<int>((high.z - low.z) / kCell) + 1;
    const bool outdoorsGoal = !UnderTheRoof(goal);
    // Each cell's floor point, looked at once when the search first comes to it.
    enum class Cell : std::uint8_t { Unknown, Open, Closed };
    std::vector<Cell> state(static_cast<std::size_t>(columns * rows), Cell::Unknown);
    std::vector<glm::vec3> point(state.size());
    std::vector<char> seen(state.size(), 0);
    std::vector<float> shy(state.size(), 0.0f);
    const auto index = [&](int c, int r) { return static_cast<std::size_t>(r * columns + c); };
    const auto cellOf = [&](const glm::vec3& p) {
        return std::pair{std::clamp(static_cast<int>((p.x - low.x) / kCell), 0, columns - 1),
                         std::clamp(static_cast<int>((p.z - low.z) / kCell), 0, rows - 1)};
    };
    const auto open = [&](int c, int r) {
        Cell& cell = state[index(c, r)];
        if (cell == Cell::Unknown) {
            const glm::vec3 centre{low.x + (static_cast<float>(c) + 0.5f) * kCell, from.y, low.z + (static_cast<float>(r) + 0.5f) * kCell};
            const auto onMesh = OnMesh(centre, kCell * 0.5f);
            const bool ok = onMesh && std::abs(onMesh->y - from.y) < 0.5f && (outdoorsGoal || UnderTheRoof(*onMesh));
            cell = ok ? Cell::Open : Cell::Closed;
            if (ok) {
                point[index(c, r)] = *onMesh;
                const bool leaving = FlatDistance(*onMesh, from) < kLeavingSight;
                seen[index(c, r)] = !leaving && watched_(*onMesh);
                shy[index(c, r)] = leaving ? 0.0f : Wary(*onMesh);
            }
        }
        return cell == Cell::Open;
    };
    const auto [startC, startR] = cellOf(from);
    const auto [goalC, goalR] = cellOf(goal);
    state[index(startC, startR)] = Cell::Open;
    point[index(startC, startR)] = from;
    state[index(goalC, goalR)] = Cell::Open;
    point[index(goalC, goalR)] = goal;

    std::vector<float> cost(state.size(), std::numeric_limits<float>::infinity());
    std::vector<std::size_t> cameFrom(state.size(), state.size());
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[index(startC, startR)] = 0.0f;
    frontier.push({FlatDistance(from, goal), index(startC, startR)});
    const std::size_t target = index(goalC, goalR);
    int expanded = 0;
    bool found = false;
    while (!frontier.empty() && ++expanded < kMostCells) {
        const auto [estimate, at] = frontier.top();
        frontier.pop();
        if (at == target) {
            found = true;
            break;
        }
        const int c = static_cast<int>(at % static_cast<std::size_t>(columns));
        const int r = static_cast<int>(at / static_cast<std::size_t>(columns));
        if (estimate - FlatDistance(point[at], goal) > cost[at] + 1e-3f) continue;  // a stale entry
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int nc = c + dc;
                const int nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= columns || nr >= rows || !open(nc, nr)) continue;
                const std::size_t next = index(nc, nr);
                NavMeshHit hit;
                if (NavMesh::Raycast(point[at], point[next], hit)) continue;  // a wall between
                // A watched cell is gone through only where there is no other way, and as briefly as can be.
                const float through = cost[at] + FlatDistance(point[at], point[next]) * (seen[next] ? kWatchedCost : 1.0f + shy[next]);
                if (through >= cost[next]) continue;
                cost[next] = through;
                cameFrom[next] = at;
                frontier.push({through + FlatDistance(point[next], goal), next});
            }
        }
    }
    if (!found) return {};
    std::vector<glm::vec3> cells;
    for (std::size_t at = target; at != state.size(); at = cameFrom[at]) cells.push_back(point[at]);
    std::reverse(cells.begin(), cells.end());
    // Drawn tight: from each spot kept, on to the furthest cell that a straight unwatched walk reaches.
    const auto clear = [&](const glm::vec3& a, const glm::vec3& b) {
        NavMeshHit hit;
        if (NavMesh::Raycast(a, b, hit)) return false;
        const float length = FlatDistance(a, b);
        for (float along = kWatchStep; along < length; along += kWatchStep) {
            const glm::vec3 at = a + (b - a) * (along / length);
            if (FlatDistance(at, from) > kLeavingSight && (watched_(at) || Wary(at) > 0.0f)) return false;
        }
        return true;
    };
    std::vector<glm::vec3> spots;
    std::size_t kept = 0;
    while (kept + 1 < cells.size()) {
        std::size_t furthest = kept + 1;
        for (std::size_t next = cells.size() - 1; next > kept + 1; --next) {
            if (clear(cells[kept], cells[next])) {
                furthest = next;
                break;
            }
        }
        if (furthest + 1 < cells.size()) spots.push_back(cells[furthest]);
        kept = furthest;
    }
    if (tell && !spots.empty()) Log::Info("Autopilot: going round a watched stretch by " + std::to_string(spots.size()) + (spots.size() == 1 ? " turn" : " turns"));
    return spots;
}

bool Route::Plan(const glm::vec3& from) {
    NavPath path;
    const glm::vec3 target = via_ ? *via_ : goal_;
    active_ = NavMesh::CalculatePath(from, target, path) && path.status == NavPathStatus::Complete;
    gaveUp_ = !active_;
    corners_ = path.corners;
    if (!corners_.empty()) corners_.back() = target;
    next_ = corners_.size() > 1 ? 1 : 0;
    bestRemaining_ = std::numeric_limits<float>::infinity();
    progressClockSet_ = false;
    pass_.reset();
    detour_.clear();
    if (active_) PlanDoorPass(from);
    return active_;
}

// The first door the path goes through, and the walk that passes it.
void Route::PlanDoorPass(const glm::vec3& from) {
    std::optional<std::size_t> first;
    std::size_t firstSegment = corners_.size();
    float firstAt = 2.0f;
    glm::vec3 previous = from;
    for (std::size_t i = next_; i < corners_.size() && !first; ++i) {
        for (std::size_t d = 0; d < doors_.size(); ++d) {
            float at = 0.0f;
            if (doors_[d].Crosses(previous, corners_[i], &at) && (i < firstSegment || at < firstAt)) {
                first = d;
                firstSegment = i;
                firstAt = at;
            }
        }
        previous = corners_[i];
    }
    if (!first) return;
    const Doorway& door = doors_[*first];
    const float side = door.SideOf(from);
    const float floor = from.y;
    const auto level = [floor](glm::vec3 p) {
        p.y = floor;
        return p;
    };
    DoorPass pass;
    pass.door = *first;
    const glm::vec3 middle = level(door.Middle());
    std::optional<glm::vec3> aside =
        OnMesh(level(door.hinge + door.along * (door.width + kAsideBeyondLatch) + door.across * (side * kAsideDepth)), 0.3f);
    if (!aside) aside = OnMesh(level(door.hinge + door.along * door.width + door.across * (side * kAsideDepth)), 0.3f);
    if (door.OpenAngle() < kOpenEnough && aside) {
        // A shut door: come to the spot aside from out of its reach, so it swings while no one is near.
        const glm::vec3 wanted = middle + door.across * (side * kApproachDepth);
        if (const auto approach = OnMesh(wanted, 0.25f); approach && FlatDistance(from, middle) > kApproachDepth)
            pass.points.push_back(*approach);
    }
    if (aside) pass.points.push_back(*aside);
    pass.points.push_back(middle);
    const auto beyond = OnMesh(middle - door.across * (side * kBeyondDepth), 0.3f);
    pass.points.push_back(beyond ? *beyond : middle - door.across * (side * 0.6f));
    pass.stage = aside ? Stage::Approach : Stage::Through;
    if (!aside) pass.points.erase(pass.points.begin(), pass.points.end() - 2);

    // Walk the navmesh to the first point of the pass.
    NavPath path;
    if (NavMesh::CalculatePath(from, pass.points.front(), path) && path.status == NavPathStatus::Complete) {
        corners_ = path.corners;
        corners_.back() = pass.points.front();
    } else {
        corners_ = {from, pass.points.front()};
    }
    next_ = corners_.size() > 1 ? 1 : 0;
    pass_ = std::move(pass);
}

glm::vec3 Route::Towards(const glm::vec3& feet, const glm::vec3& point, float remaining) const {
    glm::vec3 direction = Flat(point - feet);
    const float length = glm::length(direction);
    if (length < 1e-4f) return glm::vec3(0.0f);
    // Slow down for the last stretch so the stop lands on the point.
    return direction / length * std::clamp(remaining * 1.6f, 0.06f, 1.0f);
}

glm::vec3 Route::Step(const glm::vec3& feet, float time) {
    if (!active_) return glm::vec3(0.0f);
    if (pass_) return PassStep(feet, time);
    if (via_ && FlatDistance(feet, *via_) < kViaReach) {
        // By the spot gone by: on to the next, or the goal.
        via_.reset();
        if (!laterVias_.empty()) {
            via_ = laterVias_.front();
            laterVias_.erase(laterVias_.begin());
        }
        if (!Plan(feet)) return glm::vec3(0.0f);
        if (pass_) return PassStep(feet, time);
    }
    if (Arrived(feet)) return glm::vec3(0.0f);
    while (next_ + 1 < corners_.size() && FlatDistance(feet, corners_[next_]) < kCornerReach) ++next_;
    if (next_ < corners_.size()) RoundOpenLeaves(feet);
    const glm::vec3 leg = via_ ? *via_ : goal_;
    const glm::vec3 target = next_ < corners_.size() ? corners_[next_] : leg;
    const float remaining = FlatDistance(feet, leg) + (via_ ? 1.0f : 0.0f);
    if (!progressClockSet_ || remaining < bestRemaining_ - 0.05f) {
        bestRemaining_ = std::min(bestRemaining_, remaining);
        lastProgress_ = time;
        progressClockSet_ = true;
    } else if (time - lastProgress_ > 1.5f) {
        if (++replans_ > 3 || !Plan(feet)) {
            gaveUp_ = true;
            active_ = false;
            return glm::vec3(0.0f);
        }
        lastProgress_ = time;
        if (pass_) return PassStep(feet, time);
    }
    return Towards(feet, target, remaining);
}

// The navmesh does not know where the doors' leaves stand: a walk into an open one goes round its edge.
std::vector<glm::vec3> Route::RoundLeaf(const glm::vec3& feet, const glm::vec3& point) const {
    for (const Doorway& door : doors_) {
        if (!door.WalkHitsOpenLeaf(feet, point, kBodyClearance)) continue;
        const float here = door.LeafSideOf(feet);
        const float there = door.LeafSideOf(point);
        if (here == there) continue;  // along the leaf, not through it
        const auto first = door.PastLeaf(here, feet.y);
        const auto second = door.PastLeaf(there, feet.y);
        if (first && second) return {*first, *second};
    }
    return {};
}

void Route::RoundOpenLeaves(const glm::vec3& feet) {
    const std::vector<glm::vec3> round = RoundLeaf(feet, corners_[next_]);
    corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(next_), round.begin(), round.end());
}

glm::vec3 Route::Around(const glm::vec3& feet, const glm::vec3& point, float time) {
    while (!detour_.empty() && FlatDistance(feet, detour_.front()) < kCornerReach) detour_.erase(detour_.begin());
    if (detour_.empty()) {
        detour_ = RoundLeaf(feet, point);
        detourStart_ = time;
    }
    if (detour_.empty()) return point;
    if (time - detourStart_ > 4.0f) {
        detour_.clear();  // the way round does not go: straight on, and let the stage's patience decide
        return point;
    }
    lastProgress_ = time;  // walking round is making way
    return detour_.front();
}

glm::vec3 Route::PassStep(const glm::vec3& feet, float time) {
    DoorPass& pass = *pass_;
    const Doorway& door = doors_[pass.door];
    const auto advance = [&](Stage next) {
        pass.stage = next;
        detour_.clear();
        lastProgress_ = time;
        bestRemaining_ = std::numeric_limits<float>::infinity();
    };
    // The point the current stage heads for; the pass's points run approach?, aside, middle, beyond.
    const std::size_t count = pass.points.size();
    const glm::vec3& beyond = pass.points[count - 1];
    const glm::vec3& middle = pass.points[count - 2];
    switch (pass.stage) {
    case Stage::Approach: {
        while (next_ + 1 < corners_.size() && FlatDistance(feet, corners_[next_]) < kCornerReach) ++next_;
        if (next_ < corners_.size()) RoundOpenLeaves(feet);
        const glm::vec3& end = corners_.back();
        if (FlatDistance(feet, end) < 0.3f) {
            // At the approach point, or at the spot aside when there is none.
            advance(count == 4 ? Stage::Aside : Stage::Wait);
            return glm::vec3(0.0f);
        }
        const float remaining = FlatDistance(feet, end);
        if (remaining < bestRemaining_ - 0.05f) {
            bestRemaining_ = remaining;
            lastProgress_ = time;
        } else if (time - lastProgress_ > 2.0f) {
            advance(Stage::Aside);  // held up on the way: go for the spot aside from here
        }
        return Towards(feet, next_ < corners_.size() ? corners_[next_] : end, std::max(remaining, 0.6f));
    }
    case Stage::Aside: {
        const glm::vec3& aside = pass.points[count - 3];
        const float remaining = FlatDistance(feet, aside);
        if (remaining < 0.25f) {
            advance(Stage::Wait);
            return glm::vec3(0.0f);
        }
        if (remaining < bestRemaining_ - 0.05f) {
            bestRemaining_ = remaining;
            lastProgress_ = time;
        } else if (time - lastProgress_ > 2.0f) {
            advance(Stage::Wait);
        }
        return Towards(feet, Around(feet, aside, time), remaining);
    }
    case Stage::Wait: {
        if (pass.waitStart < 0.0f) pass.waitStart = time;
        const float angle = door.OpenAngle();
        pass.restFrames = std::abs(angle - pass.lastAngle) < 0.2f ? pass.restFrames + 1 : 0;
        pass.lastAngle = angle;
        if ((angle >= kOpenEnough && pass.restFrames >= kRestFrames) || time - pass.waitStart > kLongestWait ||
            (hurry_ && hurry_()))
            advance(Stage::Through);
        return glm::vec3(0.0f);
    }
    case Stage::Through: {
        const float remaining = FlatDistance(feet, middle);
        if (remaining < 0.3f) {
            advance(Stage::Beyond);
            return Towards(feet, Around(feet, beyond, time), 1.0f);
        }
        if (remaining < bestRemaining_ - 0.05f) {
            bestRemaining_ = remaining;
            lastProgress_ = time;
        } else if (time - lastProgress_ > 2.0f) {
            advance(Stage::Beyond);
        }
        return Towards(feet, Around(feet, middle, time), 1.0f);
    }
    case Stage::Beyond: {
        const float remaining = FlatDistance(feet, beyond);
        const bool stuck = remaining >= bestRemaining_ - 0.05f && time - lastProgress_ > 2.0f;
        if (remaining < bestRemaining_ - 0.05f) {
            bestRemaining_ = remaining;
            lastProgress_ = time;
        }
        if (remaining < 0.35f || stuck) {
            // Through: on to the goal, and any door after this one.
            const int replans = replans_;
            if (!Plan(feet)) {
                gaveUp_ = true;
                active_ = false;
                return glm::vec3(0.0f);
            }
            replans_ = replans;
            lastProgress_ = time;
            return Step(feet, time);
        }
        return Towards(feet, Around(feet, beyond, time), std::max(remaining, 0.6f));
    }
    }
    return glm::vec3(0.0f);
}

}  // namespace hh
