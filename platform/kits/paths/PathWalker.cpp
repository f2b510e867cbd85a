/*
 * Drives a navigation agent along a path's waypoints in one task named "Walk". StartMove settles
 * the path, stops any walk under way and starts the task; Walk sends the agent to one point after
 * another and waits for Arrived between them. Stop ends the task and halts the agent, which the
 * next Walk sets moving again.
 */
#include "platform/kits/paths/PathWalker.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/paths/PathContainer.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh {
namespace {

// Close enough to a waypoint to head for the next one.
constexpr float kArrivalSlack = 0.05f;

bool Arrived(const NavMeshAgent& agent) {
    // An agent that is disabled or off the navmesh counts as arrived, so Walk moves on a waypoint
    // per frame instead of waiting on it.
    if (!agent.IsActiveAndEnabled() || !agent.IsOnNavMesh()) return true;
    if (agent.PathPending()) return false;
    const float remaining = agent.RemainingDistance();
    return std::isfinite(remaining) && remaining <= agent.stoppingDistance + kArrivalSlack;
}

}  // namespace

PathWalker::PathWalker() {
    ExposeMethod("StartMove", [this] { StartMove(); });
    ExposeMethod("Stop", [this] { Stop(); });
}

void PathWalker::Start() {
    agent_ = GetComponent<NavMeshAgent>();
    if (onStart) StartMove();
}

void PathWalker::StartMove() {
    if (pathSource) pathContainer = pathSource();
    if (!pathContainer) {
        Debug::LogWarning(gameObject().name + " has no path! Please set Path Container.");
        return;
    }
    if (!agent_) agent_ = GetComponent<NavMeshAgent>();
    Stop();
    StartTask("Walk", Walk());
}

void PathWalker::Stop() {
    StopTask("Walk");
    current_ = -1;
    if (agent_ && agent_->Enabled()) agent_->isStopped = true;
}

Task PathWalker::Walk() {
    if (!agent_) co_return;
    agent_->isStopped = false;
    agent_->speed = speed;
    const std::vector<Ref<Transform>> points = pathContainer->GetPathPoints();
    // A pass that finds no live point leaves `walked` false and ends the loop; looping over it
    // again would spin without ever reaching a co_await.
    for (bool walked = true; walked;) {
        walked = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!points[i]) continue;
            walked = true;
            current_ = static_cast<int>(i);
            agent_->SetDestination(points[i]->Position());
            co_await NextFrame();
            while (agent_ && !Arrived(*agent_)) co_await NextFrame();
            if (!agent_) co_return;
        }
        if (!loop) break;
    }
    current_ = -1;
}

}  // namespace hh
