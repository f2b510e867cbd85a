#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"

namespace hh {

TweenSystem& Tweens::Init() { return Init(TweenSettings{}); }

TweenSystem& Tweens::Init(const TweenSettings& settings) {
    Engine& engine = Engine::Current();
    if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return engine.AddSystem<TweenSystem>(settings);
}

}  // namespace hh
