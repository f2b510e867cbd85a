#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenState.h"

namespace hh {

TweenSystem::TweenSystem(TweenSettings settings) : settings_(settings) {}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> tween) {
    tween->SetUnscaledTime(settings_.defaultUnscaledTime);
    if (const Engine* engine = Engine::CurrentOrNull()) tween->SetCreatedFrame(engine->GetClock().frameCount);
    tweens_.push_back(tween);
    return Tween(std::move(tween));
}

int TweenSystem::Kill(const Object& target, bool complete) {
    // A completion callback may start or kill tweens, so pick the victims first.
    std::vector<std::shared_ptr<detail::TweenState>> victims;
    for (const auto& tween : tweens_)
        if (tween->IsActive() && tween->IsOf(target)) victims.push_back(tween);
    for (const auto& tween : victims) tween->Kill(complete);
    return static_cast<int>(victims.size());
}

void TweenSystem::KillAll(bool complete) {
    const std::vector<std::shared_ptr<detail::TweenState>> victims = tweens_;
    for (const auto& tween : victims) tween->Kill(complete);
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenSystem::OnTweens() {
    const Clock& clock = Engine::Current().GetClock();
    // Tweens that callbacks start during this pass are appended and wait for the next frame: their
    // time began now. Indexing, not iterators, since appending may move the storage.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenState> tween = tweens_[i];
        if (!tween->IsActive()) continue;
        const double delta = tween->CreatedFrame() == clock.frameCount ? 0.0
                             : tween->UsesUnscaledTime()             ? clock.unscaledDeltaTime
                                                                     : clock.frameDeltaTime;
        tween->Advance(delta, settings_.defaultEase);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->IsActive(); });
}

}  // namespace hh
