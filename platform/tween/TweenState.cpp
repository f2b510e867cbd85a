#include "platform/tween/TweenState.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace hh::detail {
namespace {

// Frame deltas add up in floating point: fifteen frames of 1/60 s may fall a hair short of 0.25 s.
// A run that is this close to its end has ended.
constexpr double kTimeEpsilon = 1e-6;

// A failing callback is the game's fault, not the tween system's: log it and keep the others going.
void Call(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("A tween callback failed with an unknown error");
    }
}

}  // namespace

TweenState::TweenState(const Object* target, std::shared_ptr<LifeToken> targetLife, float duration, TweenTrack track)
    : target_(target), targetLife_(std::move(targetLife)), duration_(duration), track_(std::move(track)) {}

void TweenState::StartIfNeeded() {
    if (started_) return;
    started_ = true;
    if (track_.captureStart) track_.captureStart();
}

void TweenState::Advance(double delta, Ease fallbackEase) {
    if (!active_) return;
    if (delay > 0.0f && waited_ < delay) {
        waited_ += delta;
        if (waited_ < delay - kTimeEpsilon) return;
        delta = std::max(0.0, waited_ - delay);
        waited_ = delay;
    }
    const Ease curve = ease == Ease::Default ? fallbackEase : ease;
    runTime_ += delta;
    for (;;) {
        // Checked on every pass: a callback may have unloaded the scene that held the target.
        if (!TargetAlive()) {
            active_ = false;
            return;
        }
        StartIfNeeded();
        if (duration_ > 0.0f && runTime_ < duration_ - kTimeEpsilon) {
            const float progress = static_cast<float>(runTime_ / duration_);
            track_.apply(ApplyEase(curve, RunIsForward() ? progress : 1.0f - progress));
            Call(onUpdate);
            return;
        }

        track_.apply(RunIsForward() ? 1.0f : 0.0f);
        Call(onUpdate);
        const bool last = OnLastRun();
        ++runsDone_;
        runTime_ = duration_ > 0.0f ? std::max(0.0, runTime_ - duration_) : 0.0;
        // Inactive before the callbacks, so that they see the tween as over and a chain may start
        // the next tween of the same target.
        if (last) active_ = false;
        Call(onStepComplete);
        if (last) {
            Call(onComplete);
            return;
        }
        if (!active_) return;  // killed from its own callback
        // With no time left over, the end of this run stays in view for the frame; the next run
        // begins with the next update. A run of no length takes one update, so a zero-length tween
        // looping forever cannot hold up the frame.
        if (duration_ <= 0.0f || runTime_ <= kTimeEpsilon) {
            runTime_ = 0.0;
            return;
        }
    }
}

void TweenState::Kill(bool complete) {
    if (!active_) return;
    active_ = false;
    if (!complete || !TargetAlive()) return;
    Finish();
    Call(onComplete);
}

void TweenState::Finish() {
    StartIfNeeded();
    bool forward = true;
    if (loopType == LoopType::Yoyo && loops > 1) forward = (loops - 1) % 2 == 0;
    track_.apply(forward ? 1.0f : 0.0f);
}

}  // namespace hh::detail
