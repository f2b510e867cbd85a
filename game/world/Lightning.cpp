/*
 * Runs an endless chain of lightning cycles. LightningManager draws which of two tasks to start,
 * and each task waits, flashes, plays thunder once and calls LightningManager again as its last
 * step.
 */
#include "game/world/Lightning.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace hh {

Lightning::Lightning() { ExposeMethod("LightningManager", [this] { LightningManager(); }); }

void Lightning::Start() { LightningManager(); }

void Lightning::LightningManager() {
    const int draw = Random::Range(1, 10);
    // The draw is a whole number from 1 to 9, the upper bound being left out, so 6 to 9 give the
    // double flash.
    if (draw > 5) {
        StartTask("LightningSystemDoubleLight", LightningSystemDoubleLight());
    } else {
        StartTask("LightningSystem", LightningSystem());
    }
}

Task Lightning::LightningSystem() {
    co_await WaitForSeconds(Random::Range(1.0f, 20.0f));
    const float flash = Random::Range(0.1f, 0.3f);
    SetLight(true);
    PlayThunder(false);
    co_await WaitForSeconds(flash);
    SetLight(false);
    LightningManager();
}

Task Lightning::LightningSystemDoubleLight() {
    co_await WaitForSeconds(Random::Range(1.0f, 20.0f));
    // Drawn once and used for both flashes: with 0.2 the light is on for 0.2 s, dark for 1 s, then
    // on for 0.2 s again.
    const float flash = Random::Range(0.1f, 0.3f);
    SetLight(true);
    PlayThunder(true);
    co_await WaitForSeconds(flash);
    SetLight(false);
    co_await WaitForSeconds(1.0f);
    SetLight(true);
    co_await WaitForSeconds(flash);
    SetLight(false);
    // Without this last call the chain would end after one cycle.
    LightningManager();
}

void Lightning::SetLight(bool on) {
    if (Light) Light->SetActive(on);
}

void Lightning::PlayThunder(bool doubleFlash) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !AudioClipsSource::Instance) return;
    sound->PlayEffect(doubleFlash ? AudioClipsSource::Instance->Thunder : AudioClipsSource::Instance->Thunder2);
}

}  // namespace hh
