/*
 * Keeps one agent's destination and state in step with its slot in a DetourCrowd. In each
 * navigation phase BeforeCrowdStep places the agent if needed and pushes its parameters; once the
 * crowd has moved, AfterCrowdStep reads position and velocity back, judges arrival and stalling,
 * and writes the transform. The crowd's path follower leads the way until the last straight
 * stretch, where the agent is steered by velocity to approachPoint_. slot_ is -1 outside the
 * crowd, and the crowd's agent may be read only while InCrowd() holds. A destination outlives the
 * slot, with resubmit_ marking that it must be sent again.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <DetourCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/detail/Crowd.h"
#include "platform/nav/detail/NavMeshDetour.h"

namespace hh {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// A transform further than this from where the agent left it was moved by someone else.
constexpr float kMovedByHand = 1e-3f;
// With no stopping distance the agent is put exactly on its destination from this close, so that
// the remaining distance really reaches zero instead of creeping towards it.
constexpr float kSnapDistance = 0.01f;
// Pushed this far back out of its last straight stretch, the agent plans its way again.
constexpr float kLeaveApproach = 1.0f;
// An arrived agent nudged by a neighbour by less than this still counts as arrived.
constexpr float kArrivalSlack = 0.1f;
// Below this speed the agent keeps its facing instead of following velocity jitter.
constexpr float kTurnMinSpeed = 0.05f;
// Stuck: no more than this much further over that long; then it pushes by for a while.
constexpr float kProgress = 0.25f;
constexpr float kStuckTime = 1.5f;
constexpr float kPushTime = 1.0f;

std::string Describe(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

float HorizontalLength(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// The slot is freed first, because the parameters given to the crowd carry a pointer to this
// agent.
NavMeshAgent::~NavMeshAgent() {
    if (!system_) return;
    RemoveFromCrowd();
    system_->Unregister(*this);
}

void NavMeshAgent::Awake() {
    if (NavMeshSystem* system = gameObject().engine().GetSystem<NavMeshSystem>()) system->Register(*this);
    // Both start from the transform as it is, so MovedByHand reports nothing until somebody really
    // moves the object.
    position_ = Feet();
    written_ = transform().Position();
}

// ---- operations ------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(DisplayName() + ": SetDestination needs an enabled agent on an active object");
        return false;
    }
    // A transform moved since the last step is placed again at once, so the path is planned from
    // the new spot and not from the old slot. If that fails the agent is left out of the crowd,
    // and the next check returns false.
    if (!InCrowd() || MovedByHand()) TryPlace();
    if (!InCrowd()) {
        WarnOnce(warnedOffMesh_, DisplayName() + ": SetDestination failed: the agent at " +
                                     Describe(transform().Position()) + " is not on a navmesh");
        return false;
    }
    const detail::NavMeshDetour& mesh = system_->CrowdOrNull()->Mesh();
    glm::vec3 point;
    const dtPolyRef polygon = mesh.FindNearest(target, detail::NavMeshDetour::SearchExtents(radius, height), &point);
    if (!polygon) {
        WarnOnce(warnedDestination_,
                 DisplayName() + ": SetDestination failed: no navmesh near " + Describe(target));
        return false;
    }
    warnedDestination_ = false;
    // Compared before the fields below are overwritten. A point within kSnapDistance of the old
    // one keeps arrived_, so naming the same spot again does not set a standing agent off, unless
    // SubmitDestination has to run, which clears the flag.
    const bool samePolygon = hasDestination_ && !resubmit_ && polygon == destinationPolygon_;
    if (!hasDestination_ || glm::distance(point, destination_) > kSnapDistance) arrived_ = false;
    destination_ = point;
    destinationPolygon_ = polygon;
    hasDestination_ = true;
    // A chased target mostly moves within one polygon: nudge the path's end instead of replanning.
    if (samePolygon && MoveTargetInPlace()) return true;
    SubmitDestination();
    return true;
}

glm::vec3 NavMeshAgent::Destination() const {
    if (hasDestination_) return destination_;
    return InCrowd() ? position_ : Feet();
}

// Forgets the destination but keeps the slot, so the agent goes on standing in the crowd.
void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    resubmit_ = false;
    pending_ = false;
    approaching_ = false;
    arrived_ = false;
    status_ = NavPathStatus::Invalid;
    if (InCrowd()) system_->CrowdOrNull()->Raw().resetMoveTarget(slot_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshSystem* system = System();
    const NavMeshData* mesh = system ? system->Mesh() : nullptr;
    if (!mesh) {
        Log::Warning(DisplayName() + ": Warp failed: no navmesh is baked");
        return false;
    }
    // Both checks come before anything is changed, so a failed Warp leaves the path and the
    // position as they were.
    glm::vec3 snapped;
    if (!mesh->Detour().FindNearest(position, detail::NavMeshDetour::SearchExtents(radius, height), &snapped)) {
        Log::Warning(DisplayName() + ": Warp failed: no navmesh near " + Describe(position));
        return false;
    }
    // The destination must be gone before TryPlace below, which would otherwise submit it again
    // from the new place.
    ResetPath();
    RemoveFromCrowd();
    // TryPlace starts from the transform or from position_ depending on updatePosition, so both
    // are set to the new point.
    position_ = snapped;
    transform().SetPosition(snapped + kUp * baseOffset);
    written_ = transform().Position();
    if (IsActiveAndEnabled()) TryPlace();
    return true;
}

// ---- queries ---------------------------------------------------------------------------------

bool NavMeshAgent::IsOnNavMesh() const {
    if (!IsActiveAndEnabled()) return false;
    const NavMeshSystem* system = System();
    if (!system || !system->CrowdOrNull()) return false;
    if (InCrowd() && !MovedByHand()) return true;
    // Not placed yet (or moved by hand): it will be at the next step if the navmesh is near.
    return system->CrowdOrNull()->Mesh().FindNearest(Feet(), detail::NavMeshDetour::SearchExtents(radius, height),
                                                     nullptr) != 0;
}

bool NavMeshAgent::PathPending() const {
    return IsActiveAndEnabled() && InCrowd() && hasDestination_ && (pending_ || resubmit_);
}

bool NavMeshAgent::HasPath() const {
    return IsActiveAndEnabled() && InCrowd() && hasDestination_ && (pending_ || status_ != NavPathStatus::Invalid);
}

// While a new request is pending this is still the status of the path before it; AfterCrowdStep
// replaces it once the crowd answers.
NavPathStatus NavMeshAgent::PathStatus() const { return hasDestination_ ? status_ : NavPathStatus::Invalid; }

// An arrived agent may be nudged a little past its stopping distance without losing arrived_. With
// a stopping distance of 1 and 1.08 left this reports 1, so a caller comparing the two does not
// see the arrival flicker.
float NavMeshAgent::RemainingDistance() const {
    const float left = DistanceLeft();
    return arrived_ && std::isfinite(left) ? std::min(left, stoppingDistance) : left;
}

float NavMeshAgent::DistanceLeft() const {
    const float fromCorners = DistanceLeftFromCorners();
    // Infinity from the corners means either no usable path or an end too far ahead to see. The
    // conditions repeated here pick out the second case, the only one worth the longer search.
    if (!std::isinf(fromCorners) || !InCrowd() || !hasDestination_ || pending_ || resubmit_ ||
        status_ == NavPathStatus::Invalid)
        return fromCorners;
    // The end lies beyond the corners in view: walk the whole corridor.
    const detail::Crowd& crowd = *system_->CrowdOrNull();
    const dtCrowdAgent& agent = *crowd.Raw().getAgent(slot_);
    const int polygons = agent.corridor.getPathCount();
    // Room for one corner per polygon plus the two ends. The first point found is the start
    // itself, so it adds next to nothing to the sum.
    std::vector<glm::vec3> corners(static_cast<std::size_t>(polygons) + 2);
    int count = 0;
    if (dtStatusFailed(crowd.Mesh().query->findStraightPath(
            detail::Ptr(position_), agent.corridor.getTarget(), agent.corridor.getPath(), polygons,
            detail::Ptr(corners.front()), nullptr, nullptr, &count, static_cast<int>(corners.size()))))
        return kInfinity;
    float sum = 0.0f;
    glm::vec3 from = position_;
    for (int i = 0; i < count; ++i) {
        sum += glm::distance(from, corners[static_cast<std::size_t>(i)]);
        from = corners[static_cast<std::size_t>(i)];
    }
    return sum;
}

float NavMeshAgent::DistanceLeftFromCorners() const {
    if (!InCrowd() || !hasDestination_ || pending_ || resubmit_ || status_ == NavPathStatus::Invalid) return kInfinity;
    // While an agent is steered by velocity the crowd stops refreshing its corners, so the
    // straight line to approachPoint_ is used instead.
    if (approaching_) return glm::distance(position_, approachPoint_);
    const dtCrowdAgent& agent = *system_->CrowdOrNull()->Raw().getAgent(slot_);
    if (agent.ncorners == 0) return glm::distance(position_, detail::ToVec(agent.corridor.getTarget()));
    // Without the end flag the last corner is only as far as the crowd looked ahead, and a sum of
    // the legs would fall short of the real distance.
    if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return kInfinity;
    float sum = 0.0f;
    glm::vec3 from = position_;
    for (int i = 0; i < agent.ncorners; ++i) {
        const glm::vec3 corner = detail::ToVec(&agent.cornerVerts[i * 3]);
        sum += glm::distance(from, corner);
        from = corner;
    }
    return sum;
}

// ---- the navigation phase ----------------------------------------------------------------------

void NavMeshAgent::BeforeCrowdStep() {
    // Disabling is acted on here rather than in OnDisable, so that switching an agent off and on
    // within one frame costs it nothing.
    if (!IsActiveAndEnabled()) {
        RemoveFromCrowd();
        velocity_ = glm::vec3(0.0f);
        return;
    }
    // Giving up the slot makes the next line run TryPlace, which sets the agent down where the
    // transform now is. LeaveCrowd keeps the destination for it.
    if (InCrowd() && MovedByHand()) RemoveFromCrowd();
    if (!InCrowd() && !TryPlace()) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    if (resubmit_) SubmitDestination();
    PushParameters();
    if (approaching_) SteerApproach();
}

void NavMeshAgent::AfterCrowdStep(float deltaTime) {
    if (!InCrowd() || !IsActiveAndEnabled()) return;
    const dtCrowdAgent& agent = *system_->CrowdOrNull()->Raw().getAgent(slot_);
    position_ = detail::ToVec(agent.npos);
    velocity_ = detail::ToVec(agent.vel);
    // During the approach the crowd's target is a velocity, which says nothing about the path, so
    // the status stays as it was. States between request and answer also fall through, leaving
    // pending_ set.
    if (hasDestination_ && !approaching_) {
        if (agent.targetState == DT_CROWDAGENT_TARGET_VALID) {
            pending_ = false;
            status_ = agent.partial ? NavPathStatus::Partial : NavPathStatus::Complete;
        } else if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            pending_ = false;
            status_ = NavPathStatus::Invalid;
        }
    }
    // The order matters: WatchProgress reads the arrived_ just decided, and SnapToEnd may still
    // change position_ and velocity_ before FollowWithTransform writes them out.
    UpdateArrival(deltaTime);
    WatchProgress(deltaTime);
    FollowWithTransform(deltaTime);
}

void NavMeshAgent::WatchProgress(float deltaTime) {
    pushFor_ = std::max(0.0f, pushFor_ - deltaTime);
    const bool walking = hasDestination_ && !pending_ && !arrived_ && !isStopped && speed > 0.0f &&
                         status_ != NavPathStatus::Invalid;
    // Distance is taken from where progress was last noted, not summed, so shuffling to and fro
    // within 0.25 m still counts as stuck. Standing still on purpose restarts the clock.
    if (!walking || HorizontalLength(position_ - progressFrom_) > kProgress) {
        progressFrom_ = position_;
        stuckFor_ = 0.0f;
        return;
    }
    stuckFor_ += deltaTime;
    if (stuckFor_ < kStuckTime) return;
    // In steps of 0.25 s, six without progress bring stuckFor_ to 1.5 and start a push;
    // PushParameters then leaves out avoidance and separation for the next four steps.
    pushFor_ = kPushTime;
    stuckFor_ = 0.0f;
}

// Changes only this agent's own fields; RemoveFromCrowd frees the crowd's slot before calling it.
// position_ is kept, since TryPlace may start from it.
void NavMeshAgent::LeaveCrowd() {
    slot_ = -1;
    velocity_ = glm::vec3(0.0f);
    approaching_ = false;
    arrived_ = false;
    resubmit_ = hasDestination_;
}

// ---- steps -------------------------------------------------------------------------------------

glm::vec3 NavMeshAgent::Feet() const { return transform().Position() - kUp * baseOffset; }

// With updatePosition off the agent does not write the transform, so a difference between the two
// means nothing and is ignored.
bool NavMeshAgent::MovedByHand() const {
    return updatePosition && glm::distance(transform().Position(), written_) > kMovedByHand;
}

bool NavMeshAgent::TryPlace() {
    NavMeshSystem* system = System();
    if (!system || !system->CrowdOrNull()) return false;
    // Any old slot is released first, so the agent cannot hold two. If a later step fails it stays
    // out of the crowd, and BeforeCrowdStep tries again next time.
    RemoveFromCrowd();
    // With updatePosition off the agent walks on its own, so it goes back to where it was.
    const glm::vec3 origin = updatePosition || !placedOnce_ ? Feet() : position_;
    glm::vec3 snapped;
    if (!system->CrowdOrNull()->Mesh().FindNearest(origin, detail::NavMeshDetour::SearchExtents(radius, height),
                                                   &snapped))
        return false;
    const int slot = system->AddToCrowd(*this, snapped);
    if (slot < 0) return false;
    slot_ = slot;
    placedOnce_ = true;
    warnedOffMesh_ = false;
    position_ = snapped;
    velocity_ = glm::vec3(0.0f);
    approaching_ = false;
    arrived_ = false;
    if (updatePosition) {
        transform().SetPosition(snapped + kUp * baseOffset);
        // Recording the snapped position keeps the agent's own move from looking like one made by
        // hand.
        written_ = transform().Position();
    }
    PushParameters();
    if (hasDestination_) SubmitDestination();
    return true;
}

void NavMeshAgent::RemoveFromCrowd() {
    if (!InCrowd()) return;
    // The crowd may already be gone; LeaveCrowd still runs, so that slot_ does not point into one
    // that no longer exists.
    if (detail::Crowd* crowd = system_ ? system_->CrowdOrNull() : nullptr) crowd->Raw().removeAgent(slot_);
    LeaveCrowd();
}

// Needs a slot. Sends destination_ to the crowd as a fresh request and takes the agent out of its
// approach, so the path follower leads again.
void NavMeshAgent::SubmitDestination() {
    resubmit_ = false;
    approaching_ = false;
    arrived_ = false;
    detail::Crowd& crowd = *system_->CrowdOrNull();
    // After a new bake the old polygon number means nothing; find the point again.
    glm::vec3 point;
    const dtPolyRef polygon =
        crowd.Mesh().FindNearest(destination_, detail::NavMeshDetour::SearchExtents(radius, height), &point);
    // On failure the destination is remembered but the status is Invalid, which makes the
    // remaining distance infinite. As resubmit_ is already cleared, the next try comes with a new
    // SetDestination or a new slot.
    if (!polygon || !crowd.Raw().requestMoveTarget(slot_, polygon, detail::Ptr(point))) {
        pending_ = false;
        status_ = NavPathStatus::Invalid;
        return;
    }
    destination_ = point;
    destinationPolygon_ = polygon;
    pending_ = true;
}

bool NavMeshAgent::MoveTargetInPlace() {
    // Only a complete path, or one still being planned, can have its end shifted. A partial path
    // stops short of the destination and a failed one leads nowhere, so those are planned anew.
    if (!pending_ && status_ != NavPathStatus::Complete) return false;
    detail::Crowd& crowd = *system_->CrowdOrNull();
    dtCrowdAgent& agent = *crowd.Raw().getEditableAgent(slot_);
    // The approach follows no corridor, so moving its point is enough; UpdateArrival plans again
    // if the point ends up too far away.
    if (approaching_) {
        approachPoint_ = destination_;
        return true;
    }
    switch (agent.targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            agent.corridor.moveTargetPosition(detail::Ptr(destination_), crowd.Mesh().query, &crowd.Filter(FilterType()));
            // The corridor is what the agent follows now, while targetPos is what the crowd uses
            // if it has to replan; both must name the new point.
            dtVcopy(agent.targetPos, detail::Ptr(destination_));
            return true;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            // The planner reads the target when it finishes; moving it now is enough.
            dtVcopy(agent.targetPos, detail::Ptr(destination_));
            return true;
        // In the remaining states there is no path to adjust, and false makes SetDestination
        // submit a new request.
        default:
            return false;
    }
}

float NavMeshAgent::ApproachRadius() const {
    // Braking from speed v at acceleration a takes v² / 2a. With the defaults, 3.5² / 16 is about
    // 0.77 m, less than twice the radius, so the approach begins at 1 + 0.25 = 1.25 m; at speed 6
    // braking takes 2.25 m and it begins at 2.5 m.
    const float braking = acceleration > 0.0f ? speed * speed / (2.0f * acceleration) : 0.0f;
    return std::max(2.0f * radius, stoppingDistance + std::min(braking, 20.0f)) + 0.25f;
}

// DetourCrowd eases agents into the end of their path by slowing with the remaining distance,
// which never quite arrives. Over the last straight stretch the agent is steered by velocity
// instead: full speed, then braking at its acceleration so as to halt at the stopping distance.
void NavMeshAgent::UpdateArrival(float deltaTime) {
    if (!hasDestination_ || pending_ || status_ == NavPathStatus::Invalid) return;
    const dtCrowdAgent& agent = *system_->CrowdOrNull()->Raw().getAgent(slot_);
    if (!approaching_) {
        if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return;
        // A single remaining corner that is also the end means no bend lies ahead, so steering
        // straight at it keeps to the path.
        const bool endInSight =
            agent.ncorners == 0 || (agent.ncorners == 1 && (agent.cornerFlags[0] & DT_STRAIGHTPATH_END));
        // For a partial path the corridor ends at the last point that can be reached, so
        // approachPoint_ may differ from destination_.
        const glm::vec3 end = detail::ToVec(agent.corridor.getTarget());
        if (endInSight && glm::distance(position_, end) <= ApproachRadius()) {
            approaching_ = true;
            approachPoint_ = end;
        }
    }
    const float left = DistanceLeftFromCorners();
    // The extra metre keeps the agent from switching back and forth at the edge of the radius:
    // with the defaults the approach starts at 1.25 m and is given up beyond 2.25 m.
    if (approaching_ && left > ApproachRadius() + kLeaveApproach) {
        SubmitDestination();
        return;
    }
    // Between the two limits arrived_ keeps its value. With a stopping distance of 1 it is set at
    // 1.0 m and cleared only beyond 1.1 m.
    if (left <= stoppingDistance)
        arrived_ = true;
    else if (left > stoppingDistance + kArrivalSlack)
        arrived_ = false;
    // The reach grows to what the agent covers in one step, so that it does not run past the end:
    // at 2 m/s and 0.02 s that is 0.04 m.
    if (approaching_ && !arrived_ && stoppingDistance < kSnapDistance &&
        left <= std::max(kSnapDistance, glm::length(velocity_) * deltaTime))
        SnapToEnd();
}

void NavMeshAgent::SnapToEnd() {
    detail::Crowd& crowd = *system_->CrowdOrNull();
    dtCrowdAgent& agent = *crowd.Raw().getEditableAgent(slot_);
    // The move goes through the corridor, so the agent's polygon stays in step with its position;
    // npos is then read back from it.
    agent.corridor.movePosition(detail::Ptr(approachPoint_), crowd.Mesh().query, &crowd.Filter(FilterType()));
    dtVcopy(agent.npos, agent.corridor.getPos());
    // All three velocities are cleared and a zero velocity is requested, so that no leftover
    // motion carries the agent off the point in the next step.
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    const float still[3] = {0.0f, 0.0f, 0.0f};
    crowd.Raw().requestMoveVelocity(slot_, still);
    // AfterCrowdStep read the position before the snap, so it is taken again here for the
    // transform to follow in the same step.
    position_ = detail::ToVec(agent.npos);
    velocity_ = glm::vec3(0.0f);
    arrived_ = true;
}

void NavMeshAgent::SteerApproach() {
    glm::vec3 offset = approachPoint_ - position_;
    // Steering works in the horizontal plane; the navmesh gives the height.
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    float walk = 0.0f;
    if (!isStopped && !arrived_) {
        walk = std::max(speed, 0.0f);
        // The highest speed from which the agent can still halt at the stopping distance is sqrt(2
        // * acceleration * distance left). At acceleration 8 with 0.25 m to go that is 2 m/s, so a
        // walk of 3.5 is cut to 2.
        if (autoBraking)
            walk = std::min(walk, std::sqrt(2.0f * std::max(acceleration, 0.0f) * std::max(distance - stoppingDistance, 0.0f)));
    }
    // Very close to the point the direction is meaningless and the division would blow up, so zero
    // is requested. A stopped or arrived agent also gets zero here, replacing the last request.
    const glm::vec3 velocity = distance > 1e-4f ? offset * (walk / distance) : glm::vec3(0.0f);
    system_->CrowdOrNull()->Raw().requestMoveVelocity(slot_, detail::Ptr(velocity));
}

int NavMeshAgent::FilterType() const {
    return passesShutGates ? detail::Crowd::kThroughShutFilter : detail::Crowd::kWalkersFilter;
}

// Builds the crowd's parameters afresh from the public fields, which is how changes to them take
// effect. Needs a slot, and runs before each crowd step as well as on placement.
void NavMeshAgent::PushParameters() {
    dtCrowdAgentParams params{};
    params.radius = std::max(radius, 0.01f);
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = std::max(acceleration, 0.0f);
    // A top speed of zero makes the agent brake to a halt while its path stays in place.
    params.maxSpeed = isStopped || arrived_ ? 0.0f : std::max(speed, 0.0f);
    // Braking round a last corner, before the straight stretch takes over.
    if (params.maxSpeed > 0.0f && autoBraking && hasDestination_ && !approaching_ && !pending_) {
        // The cheap distance is infinite until the path's end is among the corners ahead, and
        // until then the speed is not cut.
        const float left = DistanceLeftFromCorners();
        if (std::isfinite(left))
            params.maxSpeed = std::min(params.maxSpeed,
                                       std::sqrt(2.0f * params.maxAcceleration * std::max(left - stoppingDistance, 0.0f)));
    }
    // The care taken by distance from the crowd's focus (NavMeshSystem::CrowdDetail).
    enum class Care { Full, Reduced, Least };
    Care care = Care::Full;
    if (system_->hasFocus_) {
        const glm::vec3 offset = position_ - system_->focusPoint_;
        const float squared = offset.x * offset.x + offset.z * offset.z;
        const NavMeshSystem::CrowdDetail& detail = system_->detail_;
        // Squared distances are compared to save the root. Without a focus point the agent keeps
        // full care.
        care = squared <= detail.near * detail.near ? Care::Full
               : squared <= detail.far * detail.far ? Care::Reduced
                                                     : Care::Least;
    }
    // At the default radius of 0.5 neighbours are looked for within 6, 4 or 2 m.
    params.collisionQueryRange = params.radius * (care == Care::Full ? 12.0f : care == Care::Reduced ? 8.0f : 4.0f);
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (pushFor_ <= 0.0f) params.updateFlags |= DT_CROWD_SEPARATION;
    if (care != Care::Least) params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance also treats the navmesh's edges as obstacles and brakes hard towards them, so an
    // agent walking up to a wall, a doorway or a ledge would crawl. It is only needed with others
    // about; alone, the path already keeps the agent off the walls.
    const bool othersNear = system_->CrowdOrNull()->Raw().getAgent(slot_)->nneis > 0;
    ObstacleAvoidance avoidance = obstacleAvoidance;
    // The enum runs from None upwards, so the minimum can lower the chosen quality but not raise
    // it.
    if (care == Care::Reduced) avoidance = std::min(avoidance, ObstacleAvoidance::Low);
    if (care == Care::Least || pushFor_ > 0.0f) avoidance = ObstacleAvoidance::None;
    if (avoidance != ObstacleAvoidance::None && othersNear) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // None has no entry among the crowd's avoidance settings, so the rest shift down by one:
        // Low is 0 and High is 3.
        params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(avoidance) - 1);
    }
    params.queryFilterType = static_cast<unsigned char>(FilterType());
    params.userData = this;
    system_->CrowdOrNull()->Raw().updateAgentParameters(slot_, &params);
}

void NavMeshAgent::FollowWithTransform(float deltaTime) {
    Transform& t = transform();
    if (updatePosition) {
        t.SetPosition(position_ + kUp * baseOffset);
        // Read back from the transform, because MovedByHand compares against what it returns.
        written_ = t.Position();
    }
    if (!updateRotation || deltaTime <= 0.0f || HorizontalLength(velocity_) < kTurnMinSpeed) return;
    const glm::vec3 forward = t.Forward();
    if (HorizontalLength(forward) < 1e-4f) return;  // looking straight up or down: no heading to turn
    // Headings are measured from +z towards +x, the same way for both angles, so their difference
    // is the turn about kUp.
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(velocity_.x, velocity_.z);
    // The remainder picks the shorter way round: from 170 to -170 degrees the plain difference is
    // -340, which becomes a turn of 20.
    const float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    // At the default 120 degrees per second a step of 0.05 s turns at most 6 degrees.
    const float maxTurn = glm::radians(std::max(angularSpeed, 0.0f)) * deltaTime;
    const float step = std::clamp(turn, -maxTurn, maxTurn);
    // Multiplying from the left turns about the upright axis instead of the object's own, so any
    // tilt it has is kept.
    t.SetRotation(glm::angleAxis(step, kUp) * t.Rotation());
}

// Gives one warning for each run of failures: TryPlace clears warnedOffMesh_ when it succeeds, and
// SetDestination clears warnedDestination_ once it finds a point, so a later failure is reported
// again.
void NavMeshAgent::WarnOnce(bool& warned, const std::string& message) const {
    if (warned) return;
    Log::Warning(message);
    warned = true;
}

}  // namespace hh
