#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"

namespace hh {

class AnimatedComponent;
class Engine;

// The animation service of one engine: in the animation phase of every frame it advances and
// samples every clip player and state machine that is enabled on an active object, in the order
// they were created. It starts itself with the first of them (Of), like the tween service.
class AnimationSystem : public EngineSystem {
public:
    // The engine's animation service, added on first use.
    static AnimationSystem& Of(Engine& engine);

    void Register(AnimatedComponent& component);
    void Unregister(AnimatedComponent& component);
    int Count() const;

    void OnAnimation() override;

private:
    // Slots of components that go during the pass are cleared, and the list closed up after it.
    std::vector<AnimatedComponent*> components_;
    bool animating_ = false;
};

}  // namespace hh
