#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hh {

class Animator;
class AudioSource;

// One hittable part of the teacher (head or body), each with its own count: a tap on the part's
// collider plays the part's hit and the hit sound, then blocks taps for half a second; every eighth
// accepted tap knocks her down ("dead"), with the dead sound two seconds later and five seconds
// before the part can be hit again. Her whistle sounds only while she stands in "idle".
class BeatTeacher : public Component {
public:
    enum class BodyPart : std::int32_t { head = 0, body = 1 };

    Ref<Animator> teacherAnimator;
    BodyPart bodyPart = BodyPart::head;
    AudioClipPtr SoundToPlay;
    AudioClipPtr dead;
    Ref<AudioSource> source;
    Ref<AudioSource> wistleSource;

    BeatTeacher();

    void Update() override;
    void OnTap() override;

    void OnBackButton();

    int HitCount() const { return hitcount; }
    bool CanHit() const { return canHit; }

private:
    void playSound();
    void playDeadSound();
    Task DelayHit(float time);

    bool canHit = true;
    int hitcount = 0;
    float delayTime = 0.5f;
};

}  // namespace hh
