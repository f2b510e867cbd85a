/*
 * Builds each tween from two closures, one that captures the start value and one that writes the
 * value for an eased progress, and hands them to the current engine's TweenSystem. Creating a
 * tween touches no target: the system's later updates capture the start first, then apply.
 * Starting a tween creates the system when needed, while killing only looks for an existing one.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenState.h"
#include "platform/ui/Image.h"

namespace hh {
namespace {

// Exact at both ends, unlike a + (b - a) * t, so a tween lands on its end value.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    // `t` is not clamped, so curves can overshoot: from 0 to 10, 1.1 gives 11.
    return from * (1.0f - t) + to * t;
}

Tween Start(const Object* target, std::shared_ptr<LifeToken> life, float duration, detail::TweenTrack track) {
    return Tweens::Init().Add(std::make_shared<detail::TweenState>(target, std::move(life), duration, std::move(track)));
}

// The start value lives in the track, shared by its two halves.
template <class T, class Read, class Write>
detail::TweenTrack Track(const T& end, Read read, Write write) {
    // Both closures need the same storage, or the writer would never see what the reader captured.
    // The end value is only a placeholder until captureStart overwrites it.
    auto start = std::make_shared<T>(end);
    return {
        [start, read] { *start = read(); },
        [start, end, write](float eased) { write(Lerp(*start, end, eased)); },
    };
}

}  // namespace

TweenSystem& Tweens::Init() { return Init(TweenSettings{}); }

TweenSystem& Tweens::Init(const TweenSettings& settings) {
    Engine& engine = Engine::Current();
    if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return engine.AddSystem<TweenSystem>(settings);
}

int Tweens::Kill(const Object& target, bool complete) {
    const Engine* engine = Engine::CurrentOrNull();
    TweenSystem* system = engine ? engine->GetSystem<TweenSystem>() : nullptr;
    return system ? system->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    const Engine* engine = Engine::CurrentOrNull();
    if (TweenSystem* system = engine ? engine->GetSystem<TweenSystem>() : nullptr) system->KillAll(complete);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // The start is already known, so captureStart stays empty and StartIfNeeded skips it.
    detail::TweenTrack track{
        nullptr,
        [from, to, setter = std::move(setter)](float eased) {
            if (setter) setter(Lerp(from, to, eased));
        },
    };
    // With no life token, TargetAlive stays true and Kill by target never matches, so whatever the
    // setter refers to must outlive the tween.
    return Start(nullptr, nullptr, duration, std::move(track));
}

Tween ScaleTo(Transform& target, float endUniformScale, float duration) {
    return ScaleTo(target, glm::vec3(endUniformScale), duration);
}

Tween ScaleTo(Transform& target, const glm::vec3& endLocalScale, float duration) {
    // The closures hold a raw pointer; TweenState checks the life token before calling them, so
    // they are not run once the target is destroyed.
    Transform* t = &target;
    return Start(t, t->Life(), duration,
                 Track(endLocalScale, [t] { return t->LocalScale(); }, [t](const glm::vec3& v) { t->SetLocalScale(v); }));
}

Tween MoveTo(Transform& target, const glm::vec3& endLocalPosition, float duration) {
    Transform* t = &target;
    return Start(t, t->Life(), duration,
                 Track(endLocalPosition, [t] { return t->LocalPosition(); }, [t](const glm::vec3& v) { t->SetLocalPosition(v); }));
}

Tween RotateTo(Transform& target, const glm::vec3& endLocalEulerDegrees, float duration) {
    Transform* t = &target;
    const glm::quat end = EulerToQuat(endLocalEulerDegrees);
    // Between rotations, not angles: 350° to 10° passes through 0°, never 180°. glm's slerp picks
    // the short way of q and -q by itself.
    auto start = std::make_shared<glm::quat>(end);
    detail::TweenTrack track{
        [t, start] { *start = t->LocalRotation(); },
        [t, start, end](float eased) {
            // The ends bypass slerp, whose rounding could miss them; overshooting progress still
            // goes through it.
            if (eased == 1.0f) t->SetLocalRotation(end);
            else if (eased == 0.0f) t->SetLocalRotation(*start);
            else t->SetLocalRotation(glm::slerp(*start, end, eased));
        },
    };
    return Start(t, t->Life(), duration, std::move(track));
}

Tween FillTo(Image& target, float endFill, float duration) {
    Image* image = &target;
    // Clamping the end keeps the timing: a linear fill from 0 to 1.5 would pass 1 after two thirds
    // of the duration.
    return Start(image, image->Life(), duration,
                 Track(std::clamp(endFill, 0.0f, 1.0f), [image] { return image->FillAmount(); },
                       [image](float fill) { image->SetFillAmount(fill); }));
}

}  // namespace hh
