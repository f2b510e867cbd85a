#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/WrapMode.h"

namespace hh {

// One clip as a clip player holds it: how it wraps, its layer, speed and blend weight, and where
// it is. Change the fields at any time; they are read every frame.
class ClipState {
public:
    ClipState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

    WrapMode wrapMode;   // Default: the player's wrap mode
    int layer = 0;       // higher layers override lower ones by their weight
    float speed = 1.0f;  // playing rate; negative plays backwards
    float weight = 1.0f;  // blend weight; play and fades move it
    float time = 0.0f;   // playing time in seconds, past the length once it wraps (see FoldedTime)

    const std::string& Name() const { return name_; }
    const AnimationClip& Clip() const { return *clip_; }
    float Length() const { return clip_->length; }
    bool IsPlaying() const { return playing_; }
    // Whether a fade is moving the weight.
    bool IsFading() const { return fadeRate_ > 0.0f; }

private:
    friend class ClipPlayer;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    bool playing_ = false;
    bool fresh_ = false;  // started and not yet advanced: an event at the start still counts
    float targetWeight_ = 1.0f;
    float fadeRate_ = 0.0f;  // weight per second towards the target; 0 when not fading
    bool stopWhenFaded_ = false;
};

}  // namespace hh
