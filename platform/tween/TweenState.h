#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace hh {
class Object;
}

namespace hh::detail {

// What one tween animates. `captureStart` reads the value the tween starts from; `apply` writes the
// value at an eased progress, 0 being the start and 1 the end (back and elastic curves go beyond
// both). Both must be exact at 0 and 1: a tween lands on its end value, not next to it.
struct TweenTrack {
    std::function<void()> captureStart;
    std::function<void(float eased)> apply;
};

// The shared state behind Tween handles, run by the TweenSystem.
class TweenState {
public:
    // `target` only names the tween for killing by target; `targetLife` ends it silently once the
    // target is destroyed (empty for tweens of plain values).
    TweenState(const Object* target, std::shared_ptr<LifeToken> targetLife, float duration, TweenTrack track);

    // Advances by `delta` seconds of the tween's own clock. `fallbackEase` stands in for Ease::Default.
    void Advance(double delta, Ease fallbackEase);
    void Kill(bool complete);

    bool IsActive() const { return active_; }
    bool IsOf(const Object& target) const { return target_ == &target; }
    bool UsesUnscaledTime() const { return unscaledTime_; }
    std::int64_t CreatedFrame() const { return createdFrame_; }

    // Set up by the handle and the system before the tween first runs.
    Ease ease = Ease::Default;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    void SetCreatedFrame(std::int64_t frame) { createdFrame_ = frame; }

private:
    bool TargetAlive() const { return !targetLife_ || targetLife_->alive; }
    bool RunIsForward() const { return loopType == LoopType::Restart || runsDone_ % 2 == 0; }
    bool OnLastRun() const { return loops >= 0 && runsDone_ + 1 >= loops; }
    void StartIfNeeded();
    void Finish();

    const Object* target_;
    std::shared_ptr<LifeToken> targetLife_;
    float duration_;
    TweenTrack track_;
    bool unscaledTime_ = false;
    std::int64_t createdFrame_ = 0;

    double waited_ = 0.0;   // of the delay
    double runTime_ = 0.0;  // into the current run
    int runsDone_ = 0;
    bool started_ = false;
    bool active_ = true;
};

}  // namespace hh::detail
