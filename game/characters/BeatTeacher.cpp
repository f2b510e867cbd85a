/*
 * Counts taps on one part behind the canHit gate: an accepted tap shuts the gate and a DelayHit
 * task opens it again, later after a knock-down than after a plain hit. Update works apart from
 * this, muting or unmuting the whistle from the animator's state and the sound switches.
 */
#include "game/characters/BeatTeacher.h"

#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/os/Adverts.h"

namespace hh {
namespace {

constexpr int kHitsToKnockDown = 8;
constexpr float kDeadSoundDelay = 2.0f;
constexpr float kKnockedDownSeconds = 5.0f;

}  // namespace

BeatTeacher::BeatTeacher() {
    // Invoke in OnTap asks for this method by name, so the two strings must stay the same.
    ExposeMethod("playDeadSound", [this] { playDeadSound(); });
    ExposeMethod("OnBackButton", [this] { OnBackButton(); });
}

void BeatTeacher::Update() {
    if (teacherAnimator && wistleSource)
        wistleSource->SetMute(teacherAnimator->CurrentStateName(0) != "idle" || !SoundManager::EffectsAudible());
}

void BeatTeacher::OnTap() {
    if (!canHit) return;
    ++hitcount;
    const bool onBody = bodyPart == BodyPart::body;
    Debug::Log(onBody ? "body hit" : "head hit");
    if (teacherAnimator) teacherAnimator->SetTrigger(onBody ? "body" : "head");
    playSound();
    canHit = false;
    if (hitcount < kHitsToKnockDown) {
        StartTask("DelayHit", DelayHit(delayTime));
        return;
    }
    // The eighth tap has already set its head or body trigger above, so "dead" comes on top of it.
    if (teacherAnimator) teacherAnimator->SetTrigger("dead");
    playSound();
    Invoke("playDeadSound", kDeadSoundDelay);
    // Counting restarts at once, but no tap can add to it until the gate opens.
    hitcount = 0;
    StartTask("DelayHit", DelayHit(kKnockedDownSeconds));
}

void BeatTeacher::OnBackButton() {
    Adverts::RequestInterstitial();
    if (GameManager::Instance) GameManager::Instance->ChangeScene("MainMenu");
}

void BeatTeacher::playSound() {
    if (source) source->PlayOneShot(SoundToPlay);
}

void BeatTeacher::playDeadSound() {
    if (source) source->PlayOneShot(dead);
}

Task BeatTeacher::DelayHit(float time) {
    co_await WaitForSeconds(time);
    canHit = true;
}

}  // namespace hh
