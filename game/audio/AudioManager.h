#pragma once

#include "game/audio/AudioClipsSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace hh {

// A self-contained audio player for interface screens, with its own two switches and sources
// made on demand. It survives scene loads; a later one removes itself.
class AudioManager : public AudioClipsSource {
public:
    static inline Ref<AudioManager> Instance;
    static inline bool IsSoundOn = true;
    static inline bool IsMusicOn = true;

    SpritePtr SoundBtnEnabledImage;
    SpritePtr SoundBtnDisabledImage;
    SpritePtr MusicBtnEnabledImage;
    SpritePtr MusicBtnDisabledImage;
    Ref<AudioSource> SfxSource;
    Ref<AudioSource> SoundSource;

    void Awake() override;

    void PlaySingleBg(const AudioClipPtr& clip, float v, bool loop);
    void PlaySingleSfx(const AudioClipPtr& clip, float v);
    void PlayOnShot(const AudioClipPtr& clip, float v, const Ref<AudioSource>& source);
    void StopSingle();
    void StopSFx();
    void StopExtraSFx(const Ref<AudioSource>& source);
    void ResumeBgSound();
    void SoundToggling(Button& button);
    void MusicToggling(Button& button);

private:
    Ref<AudioSource> CheckNullAudioSource(const Ref<AudioSource>& audio, bool is3D);
    static void setAudioPref(AudioSource& source, const AudioClipPtr& clip, bool loop, float volume);
    static void SetButtonSprite(Button& button, const SpritePtr& sprite);
};

}  // namespace hh
