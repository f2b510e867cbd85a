// Spawning and the two idle behaviours, standing watch and patrolling, with the steps they share.
#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/formation/FormationSwitchPanel.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/WaypointGroup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"

namespace hh {

namespace {

constexpr float kHurtWindow = 6.0f;
constexpr float kHurtRangeFactor = 6.0f;
constexpr float kFollowerWalkAfter = 2.0f;  // seconds since it last started running
constexpr float kFormationPlaceReach = 0.6f;  // a follower this near its place in the formation stands
constexpr float kHuntRange = 2048.0f;

// NPCs that spawn in the same frame (a level's start, a spawner's wave) would all decide on the
// same frames from then on. Each one after the first in a frame has its first pass period
// stretched by one more frame's share of the period, so that a crowd's passes spread evenly over
// the frames of a period; the first NPC of a frame keeps the plain period.
float SpawnStagger() {
    constexpr int kSlots = 18;  // frames of a pass period at 60 frames a second
    static std::uint64_t run = 0;
    static std::int64_t frame = -1;
    static int spawnsThisFrame = 0;
    const std::uint64_t thisRun = Engine::Current().RunId();
    const std::int64_t thisFrame = Time::FrameCount();
    if (thisRun != run || thisFrame != frame) {
        run = thisRun;
        frame = thisFrame;
        spawnsThisFrame = 0;
    }
    const int slot = spawnsThisFrame++ % kSlots;
    return AI::kPassPeriod * static_cast<float>(slot) / kSlots;
}

}  // namespace

float AI::NextPassWait() {
    const float wait = firstPassWait;
    firstPassWait = kPassPeriod;
    return wait;
}

void AI::SpawnNPC() {
    if (!agent || !agent->IsOnNavMesh()) {
        Debug::LogWarning(
            "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer "
            "to navmesh.");
        return;
    }
    // A spawner may call this after the NPC's own enabling has spawned it: the earlier behaviour
    // stops first, so an NPC never runs two sets of tasks.
    StopAllTasks();
    turning = false;
    attackFinished = true;

    spawnTime = Time::GameTime();
    firstPassWait = kPassPeriod + SpawnStagger();
    Begin("PlayFootSteps", PlayFootSteps());
    if (objectWithAnims && objectWithAnims.Get() != &transform()) Begin("UpdateModelYaw", UpdateModelYaw());
    if (drawDebugShapes) Begin("DrawDebugShapes", DrawDebugShapes());

    if (huntPlayer) {
        TakePlayerReferences();
        factionNum = 2;
        target = playerTransform;
        targetEyeHeight = kPlayerAimHeight * PlayerCapsuleHeight();
        if (target) lastVisibleTargetPosition = target->Position() + target->Up() * targetEyeHeight;
        attackRange = kHuntRange;
        Begin("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        if (playerTransform) TravelToPoint(playerTransform->Position());
        return;
    }

    WaypointGroup* group = waypointGroup.Get();
    const int count = group ? static_cast<int>(group->WayPoints().size()) : 0;
    if (group && (firstWaypoint < 1 || firstWaypoint > count)) {
        Debug::LogWarning(DisplayName() + ": firstWaypoint " + std::to_string(firstWaypoint) + " is not one of its " +
                          std::to_string(count) + " waypoints; it stands watch where it is");
    }
    Transform* first = group && firstWaypoint >= 1 && firstWaypoint <= count ? group->WayPoint(firstWaypoint - 1) : nullptr;
    if (standWatch || !first) {
        TravelToPoint(startPosition);
        Begin("StandWatch", StandWatch());
        return;
    }
    curWayPoint = *first;
    speedAmt = runSpeed;
    startPosition = first->Position();
    TravelToPoint(first->Position());
    Begin("Patrol", Patrol());
}

// ---- the shared steps -----------------------------------------------------------------------------

void AI::RestAnimationWhenFar() {
    Component* animation = useStateMachine ? static_cast<Component*>(stateMachineComponent.Get())
                                           : static_cast<Component*>(clipPlayerComponent.Get());
    if (!animation) return;
    const NavMeshSystem* nav = gameObject().engine().GetSystem<NavMeshSystem>();
    const Transform* focus = nav ? nav->Focus() : nullptr;
    bool far = false;
    if (focus) {
        const glm::vec3 offset = transform().Position() - focus->Position();
        const float reach = nav->Detail().far;
        far = offset.x * offset.x + offset.z * offset.z > reach * reach;
    }
    if (far && !animationRested_ && animation->Enabled()) {
        animation->SetEnabled(false);
        animationRested_ = true;
    } else if (!far && animationRested_) {
        animation->SetEnabled(true);
        animationRested_ = false;
    }
}

void AI::RangeStep() {
    attackRangeAmt = Time::GameTime() < attackedTime + kHurtWindow ? kHurtRangeFactor * attackRange : attackRange;
}

void AI::CollisionStep() {
    if (collisionState || !playerObj || !playerObj->ActiveInHierarchy()) return;
    PlayerMovement* movement = movementComponent.Get();
    CharacterMover* capsule = movement ? movement->capsule.Get() : nullptr;
    if (!capsule) return;
    for (const Ref<Collider>& collider : colliders)
        if (Collider* mine = collider.Get()) Physics::IgnoreCollision(*mine, *capsule);
    collisionState = true;
}

bool AI::LookStepStartsAttack() {
    CanSeeTarget();
    return (target && targetVisible) || heardPlayer || heardTarget;
}

void AI::RegistryStep() {
    if (NpcRegistry* registry = registryComponent.Get())
        registry->FindClosestTarget(gameObject(), *this, transform().Position(), attackRangeAmt, factionNum);
}

void AI::StopStep() {
    speedAmt = 0.0f;
    StopAgent();
    SetSpeed(0.0f);
    if (useStateMachine) {
        if (attackFinished && attackTime < Time::GameTime()) SetBool("Idle", true);
        SetBool("Walk", false);
        SetBool("Run", false);
    } else {
        CrossFade("idle", 0.3f);
    }
}

// This follower's place among those following the player (in the order the scene holds them), and
// how many there are. The followers are listed once a frame for all the passes in it, not once a
// pass (a crowd's passes in a frame grow with the crowd); one that began following during the frame
// lists them again, one that stopped is counted until the next.
static std::pair<int, int> FollowerPlace(const AI& self) {
    static std::uint64_t run = 0;
    static std::int64_t frame = -1;
    static std::unordered_map<const AI*, int> places;
    const std::uint64_t thisRun = Engine::Current().RunId();
    const std::int64_t thisFrame = Time::FrameCount();
    auto found = places.find(&self);
    if (thisRun != run || thisFrame != frame || found == places.end()) {
        run = thisRun;
        frame = thisFrame;
        places.clear();
        for (const AI* ai : Engine::Current().FindObjectsOfType<AI>())
            if (ai->followPlayer && !ai->orderedMove) places.emplace(ai, static_cast<int>(places.size()));
        found = places.find(&self);
    }
    return {found == places.end() ? 0 : found->second, static_cast<int>(places.size())};
}

// With a formation chosen on the formation panel, a follower makes for its own place in it round
// the player; without one, for the player.
void AI::FollowStep() {
    if (!playerTransform) return;
    glm::vec3 goal = playerTransform->Position();
    float reach = pickNextDestDist;
    float d = glm::distance(goal, transform().Position());
    if (const FormationSwitchPanel* formation = FormationSwitchPanel::Active()) {
        const auto [place, count] = FollowerPlace(*this);
        goal = formation->SlotPosition(*playerTransform, place, count);
        goal.y = transform().Position().y;
        reach = kFormationPlaceReach;
        d = glm::distance(goal, transform().Position());
    }
    if (d <= reach) {
        StopStep();
        return;
    }
    const float now = Time::GameTime();
    if (d > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
    } else if (lastRunTime + kFollowerWalkAfter < now) {
        speedAmt = walkSpeed;
    }
    TravelToPoint(goal);
}

// ---- stand watch ----------------------------------------------------------------------------------

Task AI::StandWatch() {
    for (;;) {
        ++decisionPasses_;
        RestAnimationWhenFar();
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        RangeStep();
        CollisionStep();
        if (LookStepStartsAttack()) {
            co_await Begin("AttackTarget", AttackTarget());
        } else {
            RegistryStep();
        }

        if (attackTime < Time::GameTime()) {
            const float home = glm::distance(startPosition, transform().Position());
            if (!followPlayer || orderedMove) {
                if (home > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    TravelToPoint(startPosition);
                } else if (!followPlayer) {
                    StopStep();
                } else {
                    StopStep();  // following, but ordered and already there
                }
            } else {
                FollowStep();
            }
        }
        co_await WaitForSeconds(NextPassWait());
    }
}

// ---- patrol ---------------------------------------------------------------------------------------

Task AI::Patrol() {
    for (;;) {
        ++decisionPasses_;
        RestAnimationWhenFar();
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        WaypointGroup* group = waypointGroup.Get();
        Transform* current = curWayPoint.Get();
        if (!current || !group) {
            Begin("StandWatch", StandWatch());
            co_return;
        }

        const glm::vec3 w = current->Position();
        const float d = glm::distance(w, transform().Position());
        const int i = group->IndexOf(*current);
        const int n = static_cast<int>(group->WayPoints().size());
        bool routeOver = false;
        if (patrolOnce && i == n - 1) {
            routeOver = d < pickNextDestDist;
        } else if (d < pickNextDestDist) {
            if (n == 1) {
                routeOver = true;
            } else {
                curWayPoint = PickNextWaypoint(i);
                if (spawned) walkOnPatrol = true;
            }
        }
        if (routeOver) {
            speedAmt = 0.0f;
            startPosition = w;
            Begin("StandWatch", StandWatch());
            co_return;
        }

        RangeStep();
        CollisionStep();
        if (LookStepStartsAttack()) {
            co_await Begin("AttackTarget", AttackTarget());
        } else {
            RegistryStep();
        }

        if (attackTime < Time::GameTime()) {
            if (orderedMove && !followPlayer) {
                if (glm::distance(startPosition, transform().Position()) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    StopStep();
                    Begin("StandWatch", StandWatch());
                    co_return;
                }
            } else if (!orderedMove && followPlayer) {
                FollowStep();
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        co_await WaitForSeconds(NextPassWait());
    }
}

}  // namespace hh
