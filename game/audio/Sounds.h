#pragma once

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"

namespace hh {

// Plays one clip of the scene's registry as an effect through the sound manager, as most of the
// game's components do. Nothing happens when the scene holds no registry.
inline void PlayRegistryEffect(AudioClipPtr AudioClipsSource::*clip) {
    if (!AudioClipsSource::Instance) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayEffect((*AudioClipsSource::Instance).*clip);
}

}  // namespace hh
