#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace hh {

namespace detail {
class TweenState;
}

// How a tween that runs more than once starts each repetition again.
enum class LoopType {
    Restart,  // from the start value every time
    Yoyo,     // back and forth: every second run plays backwards, end to start
};

// A handle to one running tween. Copies share the tween; a default handle refers to nothing, and
// every call on it does nothing. The setters return the handle, so a tween is set up in one line:
//
//     ScaleTo(button, 1.0f, 0.25f).SetEase(Ease::OutBounce).SetUnscaledTime().OnComplete(next);
//
// Set a tween up in the frame that creates it: it reads its start value at its first update.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // `count` is the total number of runs: 0 and 1 run once, -1 runs until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs on real time, so it keeps going while the time scale is 0.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Seconds to wait before the first run; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);

    // After every run, the last one included, before OnComplete.
    Tween& OnStepComplete(std::function<void()> callback);
    // Once, after the last run, or when killed with `complete`.
    Tween& OnComplete(std::function<void()> callback);
    // After every change of the value.
    Tween& OnUpdate(std::function<void()> callback);

    // True until the tween completes or is killed, or its target is destroyed.
    bool IsActive() const;
    // Stops the tween where it is. With `complete` it first jumps to where its last run would end,
    // then calls OnComplete (OnStepComplete is not called).
    void Kill(bool complete = false);

private:
    std::shared_ptr<detail::TweenState> state_;
};

}  // namespace hh
