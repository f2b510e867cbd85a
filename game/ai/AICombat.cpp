// The attack: alerts and taunts, the chase, the turn, the shot, and the search once sight is lost.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh {

namespace {

constexpr float kLevelSettle = 1.0f;   // the first pass in a fresh level waits this long
constexpr float kSearchTime = 6.0f;
constexpr float kAttackLock = 2.0f;    // after a shot is fired
constexpr float kShotSpread = 0.75f;   // the state machine's random pause after a shot
// The turn covers this share of the remaining angle per second of frame time: at a 0.02 s frame,
// 20 * 0.02 = 0.4 of what is left.
constexpr float kAttackTurnSpeed = 20.0f;
constexpr float kAttackTurnTime = 2.0f;

}  // namespace

// Loops one decision pass at a time until a pass finds no target. Clearing target late in a pass
// therefore ends the task at the top of the next one, after the wait.
Task AI::AttackTarget() {
    for (;;) {
        if (Time::TimeSinceLevelLoad() < kLevelSettle) co_await WaitForSeconds(kLevelSettle);
        ++decisionPasses_;
        RestAnimationWhenFar();
        const float now = Time::GameTime();

        // A target whose AI is switched off only resets what was heard and the search time; the
        // task ends here only when target itself is empty.
        if (!target || (TargetAIComponent && !TargetAIComponent->Enabled() && !huntPlayer)) {
            heardPlayer = false;
            heardTarget = false;
            damaged = false;
            TargetAIComponent = nullptr;
            timeout = 0.0f;
            if (!target) co_return;
        }

        // With alert clips set, taunts wait until the alert has sounded. Voice stamps
        // lastTauntTime, so the alert also starts the taunt delay.
        if (now > lastTauntTime + tauntDelay && Random::Value() < tauntChance && (alertTaunt || alertSnds.empty()) &&
            !tauntSnds.empty())
            Voice(tauntSnds, tauntVol);
        if (!alertTaunt && !alertSnds.empty()) {
            Voice(alertSnds, alertVol);
            alertTaunt = true;
        }

        float dist = glm::distance(transform().Position(), target->Position());
        if (huntPlayer) {
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(playerTransform->Position());
        } else {
            const bool onPlayer = TargetIsPlayer() || TargetIsLeanPoint();
            if (heardPlayer && onPlayer) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            if (heardTarget) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            // While pursueTarget is set the pass carries on without a target, so the code below
            // has to check target before using it.
            if (dist > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                if (!pursueTarget) co_return;
            }
        }

        const PlayerMovement* movement = movementComponent.Get();
        if (pursueTarget && movement && movement->leanObj)
            lastVisibleTargetPosition = movement->leanObj->Position();
        else if (target)
            lastVisibleTargetPosition = target->Position() + target->Up() * targetEyeHeight;

        CanSeeTarget();

        if (targetVisible && target) {
            // Renewed on each pass with sight: a target last seen at 100 s is searched for until
            // 106 s.
            timeout = Time::GameTime() + kSearchTime;
            if (dist <= shootRange) {
                // StartTurn replaces a running turn, so one in progress is left to finish.
                if (!turning) StartTurn(lastVisibleTargetPosition, kAttackTurnSpeed, kAttackTurnTime, true);
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (agent) agent->speed = 0.0f;
            } else if (!huntPlayer) {
                SearchTarget();
            }
            speedAmt = runSpeed;

            const glm::vec3 eye = transform().Position() + transform().Up() * eyeHeight;
            const glm::vec3 v = lastVisibleTargetPosition - eye;
            const glm::vec3 flat{v.x, 0.0f, v.z};
            const float flatLength = glm::length(flat);
            // Height is left out of the aim check. Facing +z, an offset of (1, 5, 20) gives about
            // 2.9 degrees, inside the default 3; (2, 5, 20) gives 5.7 and holds fire. A point
            // straight overhead counts as 0, and the clamp keeps rounding from pushing acos out of
            // its domain.
            const float a = flatLength > 0.0f
                                ? glm::degrees(std::acos(std::clamp(
                                      glm::dot(flat / flatLength, transform().Forward()), -1.0f, 1.0f)))
                                : 0.0f;
            if (dist < shootRange && a < shootAngle) {
                if (attackFinished) {
                    // The pass is suspended for the whole shot cycle, so no new decision is made
                    // until Shoot ends.
                    co_await Begin("Shoot", Shoot());
                    co_await WaitForSeconds(kPassPeriod);
                    continue;
                }
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                StopAgent();
            }
        } else if (!huntPlayer && attackFinished) {
            if (timeout > Time::GameTime()) {
                speedAmt = runSpeed;
                SetSpeed(runSpeed);
                SearchTarget();
            } else {
                // Clearing alertTaunt lets the alert sound again for the next target.
                heardTarget = false;
                heardPlayer = false;
                alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                StopAgent();
                target = nullptr;
            }
        }
        co_await WaitForSeconds(NextPassWait());
    }
}

// Alerts and taunts share one source with the order lines, so a new clip replaces the current one.
// Say leaves the volume as set here.
void AI::Voice(const std::vector<AudioClipPtr>& clips, float volume) {
    AudioSource* voice = vocalFx.Get();
    if (!voice || clips.empty()) return;
    voice->SetVolume(volume);
    voice->SetPitch(Random::Range(0.94f, 1.0f));
    voice->SetSpatialBlend(1.0f);
    voice->SetClip(clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
    voice->Play();
    lastTauntTime = Time::GameTime();
}

Task AI::Shoot() {
    // Must come before SetSpeed(0), which could otherwise switch "Attacking" off again. While
    // false it also keeps TravelToPoint from moving the NPC.
    attackFinished = false;
    if (useStateMachine) {
        SetBool("Idle", false);
        SetBool("Walk", false);
        SetBool("Run", false);
        SetBool("Attacking", true);
    } else {
        CrossFade("shoot", 0.3f);
    }
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    StopAgent();
    co_await WaitForSeconds(delayShootTime);

    // The aim point is read after the delay, so a turn still tracking the target during it moves
    // the shot too.
    if (NpcAttack* attack = attackComponent.Get()) attack->Fire(lastVisibleTargetPosition);
    if (cancelAttackTaunt)
        if (AudioSource* voice = vocalFx.Get()) voice->Stop();
    // SetSpeed holds "Idle" back until this time, even if the cycle ends sooner: with the default
    // delays the state machine's pause is 0.35 to 1.1 s, against a lock of 2 s.
    attackTime = Time::GameTime() + kAttackLock;
    if (useStateMachine) {
        co_await WaitForSeconds(delayShootTime + Random::Range(shotDuration, shotDuration + kShotSpread));
    } else {
        const ClipPlayer* clips = clipPlayerComponent.Get();
        // A missing clip counts as zero length, leaving just the delays.
        const float clipLength = clips && clips->State("shoot") ? clips->ClipLength("shoot") : 0.0f;
        co_await WaitForSeconds(clipLength + delayShootTime + Random::Range(shotDuration, shotDuration + randShotDelay));
    }
    attackFinished = true;
    SetBool("Attacking", false);
}

}  // namespace hh
