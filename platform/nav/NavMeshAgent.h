#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavPath.h"

namespace hh {

class NavMeshSystem;

// How hard an agent works to steer around the others: finer levels cost more per frame.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

// Walks its object over the navmesh: plans a path to a destination, follows it with the speed,
// acceleration and braking set here, steers around other agents, and moves (and turns) the
// object's transform to match once per frame, in the engine's navigation phase.
//
// The agent stands on the navmesh at its object's position less `baseOffset`. Moving the
// transform by hand places the agent there at the next step, keeping its destination. While
// the component is disabled the agent leaves the crowd but keeps its destination, and walks on
// when enabled again.
class NavMeshAgent : public Component {
public:
    // Read every frame; change them at any time.
    float speed = 3.5f;           // metres per second at full walk
    float acceleration = 8.0f;    // metres per second squared, for starting and braking
    float angularSpeed = 120.0f;  // degrees per second of turning towards the walk
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // how far the object's pivot sits above the agent's feet
    bool autoBraking = true;  // slow down so as to halt at the stopping distance
    bool isStopped = false;   // halts (braking) without losing the path; clear it to walk on
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Good;
    // Walks through shut gates (doors that are shut but not locked) as if open: for what passes
    // through doors. Closed gates stop it all the same.
    bool passesShutGates = false;

    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    void Awake() override;

    // Plans a walk to the navmesh point nearest `target`. False, with a warning, when the agent
    // is disabled or off the navmesh, or nothing walkable lies near the target.
    bool SetDestination(const glm::vec3& target);
    // The accepted destination on the navmesh, or the agent's own position when it has none.
    glm::vec3 Destination() const;
    void ResetPath();
    // Puts the agent at the navmesh point nearest `position` at once, dropping its path. False,
    // with a warning, when there is no navmesh near it.
    bool Warp(const glm::vec3& position);

    // Enabled and standing on (or right above) the navmesh.
    bool IsOnNavMesh() const;
    // From SetDestination until the crowd has planned the path.
    bool PathPending() const;
    // Has a destination it is walking to or standing at (pending included), until the path is
    // reset, fails or the agent leaves the navmesh.
    bool HasPath() const;
    NavPathStatus PathStatus() const;
    // Along the path to its end; infinity while no path is known. It stays at or below the
    // stopping distance once the agent has arrived.
    float RemainingDistance() const;
    glm::vec3 Velocity() const { return velocity_; }
    // Where the agent is on the navmesh; the transform follows it unless updatePosition is off.
    glm::vec3 NextPosition() const { return position_; }

private:
    friend class NavMeshSystem;

    // The navigation phase, around the crowd's step.
    void BeforeCrowdStep();
    void AfterCrowdStep(float deltaTime);
    // The crowd is about to go (a new bake): forget the slot, keep the destination.
    void LeaveCrowd();

    NavMeshSystem* System() const { return system_; }
    bool InCrowd() const { return slot_ >= 0; }
    glm::vec3 Feet() const;
    bool MovedByHand() const;
    bool TryPlace();
    void RemoveFromCrowd();
    void SubmitDestination();
    bool MoveTargetInPlace();
    void SnapToEnd();
    void UpdateArrival(float deltaTime);
    void SteerApproach();
    void PushParameters();
    void FollowWithTransform(float deltaTime);
    float ApproachRadius() const;
    // The crowd's query filter this agent plans and walks with.
    int FilterType() const;
    float DistanceLeft() const;
    // The same, but only when the path's end is among the few corners the crowd keeps ahead
    // (infinity otherwise): cheap enough for every agent every frame.
    float DistanceLeftFromCorners() const;
    void WarnOnce(bool& warned, const std::string& message) const;
    // An agent with a path that has not got 0.25 m further in 1.5 s is pressing for good against
    // one that stands in its way (the avoidance can hold it there, at a corner, for ever): it then
    // walks for 1 s without avoidance and separation, and the crowd's collisions push the other
    // aside as it goes by.
    void WatchProgress(float deltaTime);

    NavMeshSystem* system_ = nullptr;
    int slot_ = -1;
    glm::vec3 position_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 written_{0.0f};  // the transform position as the agent last left it

    glm::vec3 destination_{0.0f};
    std::uint64_t destinationPolygon_ = 0;
    bool hasDestination_ = false;
    bool resubmit_ = false;       // the destination must go to the crowd again (new slot)
    bool pending_ = false;        // the crowd has not answered the last request yet
    bool approaching_ = false;    // last straight stretch: steered by us, not the path follower
    glm::vec3 approachPoint_{0.0f};
    bool arrived_ = false;
    bool placedOnce_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
    glm::vec3 progressFrom_{0.0f};
    float stuckFor_ = 0.0f;
    float pushFor_ = 0.0f;

    mutable bool warnedOffMesh_ = false;
    mutable bool warnedDestination_ = false;
};

}  // namespace hh
