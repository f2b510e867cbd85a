/*
 * Keeps the list of animated components and drives them once per animation phase, by index.
 * Components may register or leave while the pass runs: additions go at the end, removals leave a
 * null, and the nulls are swept out afterwards.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <exception>

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    // The service is created on first request, so the first component to wake brings it into
    // being.
    if (AnimationSystem* existing = engine.GetSystem<AnimationSystem>()) return *existing;
    return engine.AddSystem<AnimationSystem>();
}

void AnimationSystem::Register(AnimatedComponent& component) {
    if (std::find(components_.begin(), components_.end(), &component) == components_.end())
        components_.push_back(&component);
}

void AnimationSystem::Unregister(AnimatedComponent& component) {
    const auto found = std::find(components_.begin(), components_.end(), &component);
    if (found == components_.end()) return;
    // Erasing during the pass would shift later components down one place, and the loop would skip
    // one of them.
    if (animating_)
        *found = nullptr;
    else
        components_.erase(found);
}

int AnimationSystem::Count() const {
    return static_cast<int>(std::count_if(components_.begin(), components_.end(), [](auto* c) { return c != nullptr; }));
}

void AnimationSystem::OnAnimation() {
    const Clock& clock = Engine::Current().GetClock();
    const float scaled = static_cast<float>(clock.frameDeltaTime);
    const float unscaled = static_cast<float>(clock.unscaledDeltaTime);
    animating_ = true;
    // Components created by an event handler join next frame: their time starts now.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because a registration from a handler can reallocate the
        // vector and invalidate iterators.
        AnimatedComponent* component = components_[i];
        if (!component || !component->IsActiveAndEnabled()) continue;
        // An exception costs only the component that threw it the rest of its frame; the others
        // still animate and animating_ is still reset.
        try {
            component->Animate(component->unscaledTime ? unscaled : scaled);
        } catch (const std::exception& e) {
            Log::Error("Exception in " + component->TypeName() + ".OnAnimation on '" + component->gameObject().name +
                       "': " + e.what());
        }
    }
    animating_ = false;
    std::erase(components_, nullptr);
}

}  // namespace hh
