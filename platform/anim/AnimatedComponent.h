#pragma once

#include <string>
#include <vector>

#include "platform/anim/PoseMixer.h"
#include "platform/core/Component.h"

namespace hh {

class AnimationClip;
struct AnimationEvent;

// What the clip player and the state machine share: a place in the animation service, the mixer
// that writes their pose, and the clip events they pass, which are sent to the object by name once
// the pose is written (so a handler may start, stop or fade clips; that takes effect next frame).
//
// The service advances and samples every enabled one on an active object once per frame, in the
// engine's animation phase (after tweens, before LateUpdate). A disabled one is not sampled, so the
// transforms keep the pose it last wrote.
class AnimatedComponent : public Component {
public:
    // Plays on unscaled time, so it goes on while the game is paused.
    bool unscaledTime = false;

    ~AnimatedComponent() override;

    void Awake() override;
    void OnDestroy() override;

    // Binds the clips to the transforms afresh, taking their present local values as the rest pose.
    void Rebind() { mixer_.Rebind(); }
    // Lets the clips' float tracks named `property` drive `value`, a field of `holder` (a camera
    // controller's yaw rate, say), until `holder` goes. Its value now is its rest value.
    void BindFloat(std::string property, const Component& holder, float& value) {
        mixer_.BindFloat(std::move(property), value, holder.Life());
    }

protected:
    AnimatedComponent();

    // Before a clip this component played may be released.
    void ForgetClip(const AnimationClip& clip) { mixer_.Forget(clip); }
    void ForgetClips() { mixer_.ForgetClips(); }

    // One frame: advance by `deltaTime` seconds, add the frame's clip samples to `samples` and the
    // events passed (in order) to `events`.
    virtual void Advance(float deltaTime, std::vector<ClipSample>& samples,
                         std::vector<const AnimationEvent*>& events) = 0;

private:
    friend class AnimationSystem;

    // Advance, write the pose, then send the events.
    void Animate(float deltaTime);
    void SendEvent(const std::string& method);

    PoseMixer mixer_;
    std::vector<ClipSample> samples_;
    std::vector<const AnimationEvent*> events_;
    std::vector<std::string> unansweredEvents_;
    bool registered_ = false;
};

}  // namespace hh
