/*
 * Remembers the current effect in currentGO, so a key press can stop that one before playing its
 * own.
 */
#include "game/camera/ParticlesPlayback.h"

#include <array>

#include "platform/input/Input.h"

namespace hh {

// Nothing is played here; this only gives the first key press something to stop.
void ParticlesPlayback::Start() { currentGO = particle1; }

void ParticlesPlayback::Update() {
    const std::array<std::pair<Key, Ref<ParticleSystem>*>, 5> keys{{{Key::Alpha1, &particle1},
                                                                    {Key::Alpha2, &particle2},
                                                                    {Key::Alpha3, &particle3},
                                                                    {Key::Alpha4, &particle4},
                                                                    {Key::Alpha5, &particle5}}};
    // The first pressed key in list order wins: with 1 and 3 down in one frame, only 1 acts.
    for (const auto& [key, effect] : keys) {
        if (!Input::GetKeyDown(key)) continue;
        if (currentGO) currentGO->Stop();
        currentGO = *effect;
        if (currentGO) currentGO->Play();
        return;
    }
}

}  // namespace hh
