/*
 * Ties one animated component to the animation service and runs its frame. Awake registers it, the
 * service then calls Animate, and OnDestroy or the destructor takes it off the list. Within
 * Animate, samples go to the mixer before the events go out.
 */
#include "platform/anim/AnimatedComponent.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {

AnimatedComponent::AnimatedComponent() : mixer_(*this) {}

AnimatedComponent::~AnimatedComponent() {
    // Covers a component destroyed while still registered; OnDestroy clears the flag, so the
    // removal is not repeated. The engine itself may already be gone here, hence CurrentOrNull.
    if (!registered_) return;
    if (Engine* engine = Engine::CurrentOrNull())
        if (AnimationSystem* system = engine->GetSystem<AnimationSystem>()) system->Unregister(*this);
}

void AnimatedComponent::Awake() {
    AnimationSystem::Of(gameObject().engine()).Register(*this);
    registered_ = true;
}

void AnimatedComponent::OnDestroy() {
    if (!registered_) return;
    if (AnimationSystem* system = gameObject().engine().GetSystem<AnimationSystem>()) system->Unregister(*this);
    registered_ = false;
}

void AnimatedComponent::Animate(float deltaTime) {
    samples_.clear();
    events_.clear();
    Advance(deltaTime, samples_, events_);
    mixer_.Apply(samples_);
    if (events_.empty()) return;
    // The handlers may change, even drop, this component's clips: keep the names, not the events.
    std::vector<std::string> methods;
    for (const AnimationEvent* event : events_) methods.push_back(event->method);
    for (const std::string& method : methods) SendEvent(method);
}

void AnimatedComponent::SendEvent(const std::string& method) {
    if (gameObject().SendMessage(method)) return;
    // Each unanswered method name is warned about once per component, since a looping clip would
    // otherwise repeat the warning on every pass.
    if (std::find(unansweredEvents_.begin(), unansweredEvents_.end(), method) != unansweredEvents_.end()) return;
    unansweredEvents_.push_back(method);
    Log::Warning(DisplayName() + ": animation event '" + method + "' has no receiver on '" + gameObject().name + "'");
}

}  // namespace hh
