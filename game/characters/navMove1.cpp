/*
 * Walks a navmesh agent along a path through a chain of tasks: StartMove copies the path, Move
 * begins the walk, NextWaypoint covers one leg and then starts either itself again or ReachedEnd,
 * which opens the next lap. The waypoints list is in walking order, reversed when reverse is set,
 * and outside random walks currentPoint indexes that list. The events stay in path order, so
 * indexes are mirrored between the two. Stop cancels the whole chain, and whatever starts a new
 * walk calls it first.
 */
#include "game/characters/navMove1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/kits/paths/PathContainer.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh {

navMove1::navMove1() {
    ExposeMethod("StartMove", [this] { StartMove(); });
    ExposeMethod("Stop", [this] { Stop(); });
    ExposeMethod("Resume", [this] { Resume(); });
    ExposeMethod("Reverse", [this] { Reverse(); });
    ExposeMethod("ResetToStart", [this] { ResetToStart(); });
}

void navMove1::Awake() { agent = GetComponent<NavMeshAgent>(); }

void navMove1::Start() {
    if (onStart) StartMove();
}

void navMove1::StartMove() {
    if (!pathContainer) {
        Debug::LogWarning(gameObject().name + " has no path! Please set Path Container.");
        return;
    }
    const std::vector<Ref<Transform>>& path = pathContainer->GetPathPoints();
    // One missing point rejects the whole path, because the tasks below dereference waypoints
    // without testing them.
    if (path.empty() || std::any_of(path.begin(), path.end(), [](const Ref<Transform>& p) { return !p; })) {
        Debug::LogWarning(gameObject().name + ": the path '" + pathContainer->gameObject().name +
                          "' has no waypoints to walk, or a missing one; staying where it is");
        return;
    }
    // A copy, so that reversing or shuffling it leaves the container's own order alone.
    waypoints = path;
    const int count = Count();
    startPoint = std::clamp(startPoint, 0, count - 1);
    if (reverse) {
        std::reverse(waypoints.begin(), waypoints.end());
        // Mirrors the start into the reversed list: on a path of 5, startPoint 1 becomes index 3,
        // which is the same waypoint.
        currentPoint = count - 1 - startPoint;
    } else {
        currentPoint = startPoint;
    }
    while (static_cast<int>(events.size()) < count) events.push_back(std::make_shared<EventHook<>>());
    // Ends the tasks of an earlier walk, or two chains would steer the agent at once. Move lets
    // the agent go again.
    Stop();
    StartTask("Move", Move());
}

// Does not clear waiting, so a pause outlasts it and NextWaypoint holds until Resume.
void navMove1::Stop() {
    StopAllTasks();
    if (agent && agent->Enabled()) agent->isStopped = true;
}

void navMove1::GoToWaypoint(int index) {
    const int count = Count();
    if (index < 0 || index >= count) {
        Debug::LogWarning(gameObject().name + ": there is no waypoint " + std::to_string(index) + " on its path of " +
                          std::to_string(count));
        return;
    }
    // Callers count in path order, so a reversed walk needs the mirrored index.
    if (reverse) index = count - 1 - index;
    Stop();
    currentPoint = index;
    PlaceOn(*waypoints[static_cast<std::size_t>(index)]);
    StartTask("NextWaypoint", NextWaypoint());
}

// With zero or negative seconds the pause lasts until Resume. An earlier timer is stopped first,
// or it would end this pause too soon.
void navMove1::Pause(float seconds) {
    StopTask("Wait");
    waiting = true;
    if (agent) agent->isStopped = true;
    if (seconds > 0.0f) StartTask("Wait", Wait(seconds));
}

void navMove1::Resume() {
    StopTask("Wait");
    waiting = false;
    if (agent) agent->isStopped = false;
}

// Sends the agent back to the waypoint it came from. On a path of 5, walking forward to index 3
// gives startPoint 2; walking reversed to index 3, which is path point 1, gives 5 - 3 = 2, again
// the point just left. StartMove clamps a result off either end.
void navMove1::Reverse() {
    const bool wasReversed = reverse;
    reverse = !reverse;
    if (wasReversed) {
        std::reverse(waypoints.begin(), waypoints.end());
        startPoint = Count() - currentPoint;
    } else {
        startPoint = currentPoint - 1;
    }
    // Makes Move walk to the start point; otherwise the agent would jump there.
    moveToPath = true;
    StartMove();
}

void navMove1::SetPath(Ref<PathContainer> newPath) {
    // Stopping first means that a new path StartMove refuses leaves the agent standing, not
    // walking the old one.
    Stop();
    pathContainer = std::move(newPath);
    StartMove();
}

void navMove1::ResetToStart() {
    Stop();
    currentPoint = 0;
    if (!pathContainer) return;
    const std::vector<Ref<Transform>>& path = pathContainer->GetPathPoints();
    if (!path.empty() && path.front()) PlaceOn(*path.front());
}

void navMove1::ChangeSpeed(float value) {
    if (agent) agent->speed = value;
}

Task navMove1::Move() {
    if (!agent) co_return;
    agent->isStopped = false;
    agent->updateRotation = updateRotation;
    if (moveToPath) {
        agent->SetDestination(waypoints[static_cast<std::size_t>(currentPoint)]->Position());
        co_await WaitForDestination();
    }
    // A random walk enters through ReachedEnd, so the waypoints are shuffled before the first leg.
    if (loopType == LoopType::random) {
        StartTask("ReachedEnd", ReachedEnd());
        co_return;
    }
    if (moveToPath)
        StartTask("NextWaypoint", NextWaypoint());
    else
        GoToWaypoint(startPoint);
    moveToPath = false;
}

Task navMove1::NextWaypoint() {
    // Raised before the waiting loop, so a listener that calls Pause holds the walk at this
    // waypoint.
    OnWaypointChange(currentPoint);
    co_await WaitForEndOfFrame();
    while (waiting) co_await NextFrame();

    const int count = Count();
    const Transform* next = nullptr;
    if (loopType == LoopType::random) {
        if (rndIndex + 1 >= count) co_return;  // a path of one waypoint: nowhere else to go
        ++rndIndex;
        const Transform& entry = *waypoints[static_cast<std::size_t>(rndIndex)];
        // After the shuffle an entry's position no longer tells its index on the path, so the name
        // has to supply it.
        const std::optional<int> index = WaypointIndexFromName(entry.gameObject().name);
        if (!index) {
            Debug::LogError(gameObject().name + ": the waypoint '" + entry.gameObject().name +
                            "' is not named \"Waypoint <index>\"; the walk stops here");
            co_return;
        }
        currentPoint = std::clamp(*index, 0, count - 1);
        next = &entry;
    } else {
        // Only a ping-pong walk on its way back counts down. With 4 waypoints it goes 0, 1, 2, 3,
        // then ReachedEnd flips repeat and it goes 2, 1, 0 before flipping again.
        currentPoint += loopType == LoopType::pingPong && repeat ? -1 : 1;
        currentPoint = std::clamp(currentPoint, 0, count - 1);
        next = waypoints[static_cast<std::size_t>(currentPoint)].Get();
    }
    if (!next || !agent) co_return;
    agent->SetDestination(next->Position());
    co_await WaitForDestination();

    // A random lap ends by rndIndex, since currentPoint can be the path's last index in the middle
    // of a shuffled lap.
    if ((loopType != LoopType::random && currentPoint == count - 1) || rndIndex == count - 1 ||
        (repeat && currentPoint == 0))
        StartTask("ReachedEnd", ReachedEnd());
    else
        StartTask("NextWaypoint", NextWaypoint());
}

Task navMove1::WaitForDestination() {
    co_await WaitForEndOfFrame();
    while (agent && agent->PathPending()) co_await NextFrame();
    co_await WaitForEndOfFrame();
    // An agent off the navmesh ends the wait at once, and the caller goes on to its next step.
    if (!agent || !agent->IsOnNavMesh()) co_return;
    float remain = agent->RemainingDistance();
    // An infinite distance means it is not known yet, so the wait goes on. With a stopping
    // distance of 0.5 it ends at 0.5 or less, and only once the path is complete.
    while (std::isinf(remain) || remain - agent->stoppingDistance > std::numeric_limits<float>::denorm_min() ||
           agent->PathStatus() != NavPathStatus::Complete) {
        if (agent->IsActiveAndEnabled()) remain = agent->RemainingDistance();
        co_await NextFrame();
        if (!agent) co_return;
    }
}

// The none and loop cases raise the last waypoint's event here: none starts no further task, and
// loop resets currentPoint to 0, so NextWaypoint raises the first one's instead.
Task navMove1::ReachedEnd() {
    const int last = Count() - 1;
    switch (loopType) {
    case LoopType::none:
        OnWaypointChange(last);
        co_return;
    case LoopType::loop:
        OnWaypointChange(last);
        if (closeLoop) {
            if (agent) agent->SetDestination(waypoints.front()->Position());
            co_await WaitForDestination();
        } else {
            PlaceOn(*waypoints.front());
        }
        currentPoint = 0;
        break;
    case LoopType::pingPong:
        repeat = !repeat;
        break;
    case LoopType::random:
        RandomizeWaypoints();
        break;
    }
    StartTask("NextWaypoint", NextWaypoint());
}

Task navMove1::Wait(float secs) {
    co_await WaitForSeconds(secs);
    Resume();
}

void navMove1::OnWaypointChange(int index) {
    // Turns the walking index back into path order: on a reversed path of 5, index 3 raises event
    // 1.
    if (reverse) index = Count() - 1 - index;
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    // The copied shared_ptr keeps the hook alive while it runs, even if a listener changes the
    // list.
    if (const std::shared_ptr<EventHook<>> hook = events[static_cast<std::size_t>(index)]) hook->Invoke();
}

void navMove1::RandomizeWaypoints() {
    waypoints = pathContainer ? pathContainer->GetPathPoints() : waypoints;
    // Each pass swaps the last unsettled entry with one drawn from those up to and including it,
    // then leaves it settled.
    for (int n = Count(); n >= 2; --n)
        std::swap(waypoints[static_cast<std::size_t>(n - 1)], waypoints[static_cast<std::size_t>(Random::Range(0, n))]);
    if (pathContainer && currentPoint >= 0 && currentPoint < Count()) {
        const Ref<Transform> reached = pathContainer->GetPathPoints()[static_cast<std::size_t>(currentPoint)];
        const auto found = std::find(waypoints.begin(), waypoints.end(), reached);
        // The waypoint just reached goes to the front, which NextWaypoint skips by stepping
        // rndIndex from 0 to 1, so it is not picked twice running.
        if (found != waypoints.end()) std::iter_swap(found, waypoints.begin());
    }
    rndIndex = 0;
}

// The agent jumps to the waypoint and may walk on from there, even if it was stopped before.
void navMove1::PlaceOn(const Transform& waypoint) {
    if (!agent) return;
    agent->Warp(waypoint.Position());
    // A paused agent stays stopped after the jump until Resume.
    agent->isStopped = waiting;
}

}  // namespace hh
