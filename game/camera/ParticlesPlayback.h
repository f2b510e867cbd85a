#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace hh {

// Switches between five effects from the keyboard: keys 1 to 5 stop the effect playing and play
// that one (from its start, when it is the one already playing). Every other key is ignored.
class ParticlesPlayback : public Component {
public:
    Ref<ParticleSystem> particle1;
    Ref<ParticleSystem> particle2;
    Ref<ParticleSystem> particle3;
    Ref<ParticleSystem> particle4;
    Ref<ParticleSystem> particle5;

    void Start() override;
    void Update() override;

    ParticleSystem* Current() const { return currentGO.Get(); }

private:
    Ref<ParticleSystem> currentGO;
    [[maybe_unused]] bool play = false;  // no step uses it
};

}  // namespace hh
