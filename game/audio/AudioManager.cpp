/*
 * Plays one background clip and one effect at a time for interface screens, on sources made when
 * first needed. The play methods configure a source through setAudioPref and start it if the
 * matching static switch is on. When the switch is off they still load the clip, so MusicToggling
 * can start the prepared background source later. The switches are static and so are shared by
 * whichever manager is alive; nothing here stores them between runs.
 */
#include "game/audio/AudioManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace hh {

void AudioManager::Awake() {
    // Unlike the base registry, the first manager wins and later ones remove themselves.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

// Returns the given source, or builds one on a nameless child object. The caller must store the
// result if it wants to reuse it, as the two PlaySingle methods do; otherwise a further call with
// a null reference builds another child.
Ref<AudioSource> AudioManager::CheckNullAudioSource(const Ref<AudioSource>& audio, bool is3D) {
    if (audio) return audio;
    GameObject& holder = gameObject().engine().CreateObject("", &gameObject().scene());
    auto& source = holder.AddComponent<AudioSource>();
    if (is3D) source.SetSpatialBlend(1.0f);
    holder.transform.SetParent(&transform());
    return Ref<AudioSource>(source);
}

void AudioManager::setAudioPref(AudioSource& source, const AudioClipPtr& clip, bool loop, float volume) {
    // A null clip gets an empty label, since its name cannot be read.
    source.label = clip ? clip->Name() : "";
    source.SetPlayOnAwake(true);
    source.SetLoop(loop);
    source.SetVolume(volume);
    source.SetClip(clip);
}

void AudioManager::PlaySingleBg(const AudioClipPtr& clip, float v, bool loop) {
    SoundSource = CheckNullAudioSource(SoundSource, false);
    if (IsMusicOn) {
        setAudioPref(*SoundSource, clip, loop, v);
        // Position zero counts as not yet started; at a later position the source is taken as
        // paused by StopSingle and continues from there.
        if (SoundSource->Time() == 0.0f)
            SoundSource->Play();
        else
            SoundSource->UnPause();
    } else {
        setAudioPref(*SoundSource, clip, true, v);
    }
}

void AudioManager::PlaySingleSfx(const AudioClipPtr& clip, float v) {
    SfxSource = CheckNullAudioSource(SfxSource, false);
    if (IsSoundOn) {
        setAudioPref(*SfxSource, clip, false, v);
        // An effect that is still playing is not started again.
        if (!SfxSource->IsPlaying()) SfxSource->Play();
    } else {
        setAudioPref(*SfxSource, clip, true, v);
    }
}

void AudioManager::PlayOnShot(const AudioClipPtr& /*clip*/, float /*v*/, const Ref<AudioSource>& source) {
    if (!IsSoundOn) return;
    const Ref<AudioSource> player = CheckNullAudioSource(source, false);
    if (!player->IsPlaying()) player->Play();
}

void AudioManager::StopSingle() {
    // Pauses rather than stops, which keeps the position that PlaySingleBg tests.
    if (SoundSource && SoundSource->IsPlaying()) SoundSource->Pause();
}

void AudioManager::StopSFx() {
    if (SfxSource) SfxSource->Stop();
}

void AudioManager::StopExtraSFx(const Ref<AudioSource>& source) {
    if (source) source->Stop();
}

void AudioManager::ResumeBgSound() {
    if (IsSoundOn && SoundSource && !SoundSource->IsPlaying()) SoundSource->Play();
}

void AudioManager::SetButtonSprite(Button& button, const SpritePtr& sprite) {
    if (Image* image = button.GetComponent<Image>())
        image->sprite = sprite;
    else
        Debug::LogWarning("Button '" + button.gameObject().name + "' has no image to show the sound state");
}

void AudioManager::SoundToggling(Button& button) {
    IsSoundOn = !IsSoundOn;
    // The play methods read the flipped switch on their next call; a sound already playing is not
    // touched here.
    SetButtonSprite(button, IsSoundOn ? SoundBtnEnabledImage : SoundBtnDisabledImage);
}

void AudioManager::MusicToggling(Button& button) {
    SpritePtr sprite;
    if (IsMusicOn) {
        IsMusicOn = false;
        sprite = MusicBtnDisabledImage;
        StopSingle();
    } else {
        IsMusicOn = true;
        sprite = MusicBtnEnabledImage;
        if (SoundSource && !SoundSource->IsPlaying()) SoundSource->Play();
    }
    SetButtonSprite(button, sprite);
}

}  // namespace hh
