/*
 * Every call forwards to the state that all copies of a handle share, and a handle without one
 * ignores it. The setters only store values that TweenState::Advance reads on later updates.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenState.h"

namespace hh {

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (state_) {
        // Any negative count becomes -1, which OnLastRun treats as endless; 0 still runs once,
        // since 0 + 1 >= 0.
        state_->loops = count < 0 ? -1 : count;
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (state_) state_->SetUnscaledTime(unscaled);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Zero or a negative delay skips the wait in Advance.
    if (state_) state_->delay = seconds;
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}

bool Tween::IsActive() const { return state_ && state_->IsActive(); }

void Tween::Kill(bool complete) {
    if (state_) state_->Kill(complete);
}

}  // namespace hh
