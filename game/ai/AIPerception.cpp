// Sight and hearing: what the NPC is after, and whether it sees or hears it.
#include <cmath>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

namespace hh {

namespace {

// Decides what the NPC is after and whether it perceives it, leaving the answer in member fields
// rather than returning it. CanSeeTarget first settles the target (dropped, heard, hunted or
// leaning), then casts from the eye towards it and judges the hits. LookStepStartsAttack calls it
// and at once reads targetVisible, heardPlayer and heardTarget to choose between attacking and
// looking for another target. It works with attackRangeAmt, which RangeStep refreshes earlier in
// the same pass. SearchTarget runs to a remembered target or ends the alert, and the rest draws
// debug lines.
constexpr float kSpawnGrace = 1.0f;
constexpr float kDropDeafness = 2.5f;   // after the player lets go of a carried object
constexpr float kShotAudible = 2.0f;    // after the weapon started firing
constexpr float kSearchTime = 6.0f;
// AIStates.cpp holds its own constant of this name and value, which widens attackRangeAmt for the
// same six seconds; changing one alone would make the two windows differ.
constexpr float kHurtWindow = 6.0f;
constexpr float kLeanDistance = 2.0f;
constexpr float kLeanAmount = 0.1f;
// Cosine of the angle off the NPC's facing: -0.45 is about 117 degrees, so only a player well past
// the NPC's side counts as behind.
constexpr float kBehindDot = -0.45f;
constexpr float kBodyCastShare = 0.35f;  // of the agent's radius
constexpr float kLeanCastShare = 0.1f;

const glm::vec3 kYellow{1.0f, 0.92f, 0.016f};
const glm::vec3 kRed{1.0f, 0.0f, 0.0f};
const glm::vec3 kGreen{0.0f, 1.0f, 0.0f};

// Appends a circle as 12 chords of 30 degrees each. The axes a and b must be perpendicular unit
// vectors, or the ring comes out skewed or the wrong size.
void Ring(std::vector<LineSegment>& lines, const glm::vec3& centre, float radius, const glm::vec3& a,
          const glm::vec3& b, const glm::vec3& colour) {
    constexpr int kSegments = 12;
    for (int i = 0; i < kSegments; ++i) {
        const float t0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float t1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        lines.push_back({centre + radius * (std::cos(t0) * a + std::sin(t0) * b),
                         centre + radius * (std::cos(t1) * a + std::sin(t1) * b), colour});
    }
}

void Sphere(std::vector<LineSegment>& lines, const glm::vec3& centre, float radius, const glm::vec3& colour) {
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    Ring(lines, centre, radius, x, y, colour);
    Ring(lines, centre, radius, y, z, colour);
    Ring(lines, centre, radius, z, x, colour);
}

}  // namespace

bool AI::TargetIsLeanPoint() const {
    const PlayerMovement* movement = movementComponent.Get();
    return target && movement && movement->leanObj && target == movement->leanObj;
}

// A shot the player fired in the last two seconds, out loud, within earshot; nothing is heard just
// after the player let go of a carried object (its fall is not a shot).
bool AI::HearsPlayerShot(float distanceToPlayer) const {
    const float now = Time::GameTime();
    // Dereferenced unchecked, so the caller must already know there is a movement component;
    // CanSeeTarget does through hasCapsule.
    const PlayerMovement& movement = *movementComponent;
    if (!(now > movement.dropTime + kDropDeafness)) return false;
    if (!(distanceToPlayer < listenRange)) return false;
    // An NPC busy with a target other than the player ignores the shot; one with no target can
    // still hear it.
    if (target && !TargetIsPlayer() && !TargetIsLeanPoint()) return false;
    // True says only that there is a current weapon to ask about. CanSeeTarget then checks how
    // recent the shot is and whether it was silent.
    return weaponsComponent && weaponsComponent->CurrentWeaponBehavior();
}

void AI::CanSeeTarget() {
    const float now = Time::GameTime();
    if (now < spawnTime + kSpawnGrace) return;

    if ((TargetAIComponent && !TargetAIComponent->Enabled()) ||
        (target && !target->gameObject().ActiveInHierarchy())) {
        // Both flags are cleared along with the target, otherwise LookStepStartsAttack would start
        // an attack on their old values.
        TargetAIComponent = nullptr;
        target = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }

    const glm::vec3 eye = transform().Position() + upVec * eyeHeight;
    PlayerMovement* movement = movementComponent.Get();
    const bool hasCapsule = movement && movement->capsule && playerTransform;
    // NPCs of the player's faction skip all of this, hearing and hunting included, until the
    // player has attacked them.
    if ((factionNum != kPlayerFaction || playerAttacked) && hasCapsule) {
        const float capsuleHeight = movement->capsule->height;
        const glm::vec3 listenPoint = playerTransform->Position() + upVec * (kPlayerAimHeight * capsuleHeight);
        const float d = glm::distance(eye, listenPoint);

        if (!heardPlayer && !huntPlayer && HearsPlayerShot(d)) {
            currentWeaponComponent = weaponsComponent->CurrentWeaponBehavior();
            const WeaponBehavior& weapon = *currentWeaponComponent;
            if (now < weapon.shootStartTime + kShotAudible && !weapon.silentShots) {
                if (TargetIsLeanPoint()) {
                    // The height is measured up from the target's position, so zero aims at the
                    // lean object itself.
                    targetEyeHeight = 0.0f;
                    pursueTarget = true;
                } else {
                    target = playerTransform;
                    targetEyeHeight = kPlayerAimHeight * capsuleHeight;
                }
                heardPlayer = true;
                timeout = now + kSearchTime;
                // Leaves before any cast: heardPlayer alone is enough to start the attack, and
                // targetVisible keeps its earlier value.
                return;
            }
        }

        // Resets a hunter to the player on each pass, before the lean test below, which needs the
        // player as target to switch to the lean object.
        if (huntPlayer) {
            target = playerTransform;
            targetEyeHeight = kPlayerAimHeight * capsuleHeight;
        }

        if (d < attackRangeAmt) {
            const float lean = std::abs(movement->leanAmt);
            // Aims at the lean object when the player leans out at a distance and the NPC is
            // already alerted. At distance 5 with lean 0.3, three seconds after being hurt, the
            // target becomes leanObj; once lean falls to 0.05, or the player comes within 2, the
            // next test returns it to the player. Exactly on a limit neither test fires, so the
            // target stays as it is.
            if (d > kLeanDistance && lean > kLeanAmount && TargetIsPlayer() && movement->leanObj &&
                (now < attackedTime + kHurtWindow || heardPlayer)) {
                targetEyeHeight = 0.0f;
                target = movement->leanObj;
            }
            if ((d < kLeanDistance || lean < kLeanAmount) && TargetIsLeanPoint()) {
                target = playerTransform;
                targetEyeHeight = kPlayerAimHeight * capsuleHeight;
            }
        }
    }

    const bool onPlayer = TargetIsPlayer();
    const bool onLean = TargetIsLeanPoint();
    const bool onNpc = TargetAIComponent && TargetAIComponent->Enabled() && target;
    if (!onPlayer && !onLean && !onNpc) {
        targetVisible = false;
        return;
    }

    targetPos = target->Position() + target->Up() * targetEyeHeight;
    targetDistance = glm::distance(eye, targetPos);
    // With eye and target at the same point there is no direction to divide out, so the NPC's
    // facing stands in.
    targetDirection = targetDistance > 0.0f ? (targetPos - eye) / targetDistance : transform().Forward();

    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }

    ++sightCasts_;
    const float agentRadius = agent ? agent->radius : 0.5f;
    // Trigger volumes (a doorway's, the kid's joining sphere) are no obstacle to sight: only solid
    // things are.
    constexpr QueryTriggers kSolidOnly = QueryTriggers::Ignore;
    // The cast's width depends on the target. With the fallback agent radius of 0.5, the player
    // gets a sphere of 0.175, a lean point a thin one of 0.05 that fits past a corner more easily,
    // and another NPC a plain ray.
    if (onPlayer)
        hits = Physics::SphereCastAll(eye, kBodyCastShare * agentRadius, targetDirection, targetDistance, searchMask,
                                      kSolidOnly);
    else if (onLean)
        hits = Physics::SphereCastAll(eye, kLeanCastShare * agentRadius, targetDirection, targetDistance, searchMask,
                                      kSolidOnly);
    else
        hits = Physics::RaycastAll(eye, targetDirection, targetDistance, searchMask, kSolidOnly);
    sightBlocked = false;

    // An NPC that is not alerted misses a player behind it even with a clear line. Hunting, a
    // running search timeout, a recent hurt, a heard shot or a sprinting player each switch this
    // off. A player directly behind gives a dot of -1 and is missed; one straight to the side
    // gives 0 and goes on to the hit test.
    if (!huntPlayer && timeout < now && attackedTime + kHurtWindow < now && onPlayer && !heardPlayer &&
        !(movement && movement->sprintActive)) {
        if (glm::dot(targetDirection, transform().Forward()) < kBehindDot) {
            playerIsBehind = true;
            sightBlocked = true;
            targetVisible = false;
            return;
        }
    }

    playerIsBehind = false;
    const Transform& targetRoot = *target;
    const Transform& self = transform();
    // The first deciding hit ends the loop, so the order of the hits matters. Anything outside
    // both the target's and the NPC's own hierarchy blocks sight, the NPC's own colliders are
    // passed over, and no hits at all counts as a clear view.
    for (const RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        const Transform& struck = hit.transform();
        const bool onTarget = struck.IsChildOf(targetRoot);
        if (!onTarget && !struck.IsChildOf(self)) {
            sightBlocked = true;
            break;
        }
        // Only reached for colliders under the target or the NPC itself; the player's colliders
        // elsewhere have already blocked sight above.
        if (IsHostileHit(hit)) {
            sightBlocked = true;
            break;
        }
        if (onTarget) {
            attackHit = hit;
            break;
        }
    }

    if (!sightBlocked) {
        targetVisible = true;
        pursueTarget = onLean;
        return;
    }

    // Sight is blocked, but an enemy NPC whose attackTime still lies ahead is heard within
    // listenRange, which restarts the six-second search.
    if (const auto* other = dynamic_cast<const AI*>(TargetAIComponent.Get());
        other && !huntPlayer && other->attackTime > now &&
        glm::distance(transform().Position(), target->Position()) < listenRange) {
        heardTarget = true;
        timeout = now + kSearchTime;
    }
    targetVisible = false;
}

// A friendly NPC the player has not hurt never shoots through the player to reach its target.
bool AI::IsHostileHit(const RaycastHit& hit) const {
    if (factionNum != kPlayerFaction || playerAttacked) return false;
    const PlayerMovement* movement = movementComponent.Get();
    if (!movement) return false;
    const Collider* struck = hit.collider;
    return (movement->capsule && struck == movement->capsule.Get()) ||
           (movement->leanCol && struck == movement->leanCol.Get());
}

void AI::SearchTarget() {
    // Does nothing during an attack. While the target is still valid, the NPC runs to its current
    // position and the alert stays on; a hunter is not redirected here.
    if (!attackFinished) return;
    if (TargetIsPlayer() || TargetIsLeanPoint() || (TargetAIComponent && TargetAIComponent->Enabled())) {
        if (!huntPlayer && target) {
            speedAmt = runSpeed;
            TravelToPoint(target->Position());
        }
        return;
    }
    damaged = false;
    // Zero is in the past for the behind test in CanSeeTarget, so the NPC can again miss a player
    // at its back.
    timeout = 0.0f;
}

void AI::DebugShapes(std::vector<LineSegment>& lines) const {
    const glm::vec3 position = transform().Position();
    const glm::vec3 eye = position + transform().Up() * eyeHeight;
    Sphere(lines, position, 0.2f, kYellow);
    Sphere(lines, eye, 0.2f, kRed);
    // Tests the line to where the target was last seen, not to where it is now; red means
    // something stands between.
    const bool blocked = Physics::Linecast(eye, lastVisibleTargetPosition);
    lines.push_back({eye, lastVisibleTargetPosition, blocked ? kRed : kGreen});
    Sphere(lines, lastVisibleTargetPosition, 0.2f, blocked ? kRed : kGreen);
    if (const Transform* aimed = target.Get())
        lines.push_back({eye, aimed->Position() + transform().Up() * targetEyeHeight, kYellow});
    Sphere(lines, eye + transform().Forward() * 0.6f, 0.2f, kGreen);
}

// Debug shapes go to the renderer's debug lines every frame while drawDebugShapes is set; a run
// with no renderer (headless) draws nothing.
Task AI::DrawDebugShapes() {
    // Kept outside the loop so its storage is reused from frame to frame.
    std::vector<LineSegment> lines;
    for (;;) {
        if (drawDebugShapes) {
            if (RenderSystem* render = gameObject().engine().GetSystem<RenderSystem>()) {
                lines.clear();
                DebugShapes(lines);
                render->DrawLines(lines);
            }
        }
        // Must stay outside the if: with the flag off, a loop that never yielded would hang the
        // game. SpawnNPC starts this task only if the flag is set at spawn, so clearing it later
        // merely pauses the drawing.
        co_await NextFrame();
    }
}

}  // namespace hh
