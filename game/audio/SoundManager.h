#pragma once

#include <glm/vec3.hpp>

#include "game/audio/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace hh {

// The game's one sound player: a looping background source and an effects source on its own
// object, and three stored switches: the master switch and the player's music and effects
// switches. Reached through Instance().
//
// Each switch is stored as the text "True" or "False". The music and effects switches are the
// player's choice in the main menu, so setting one stores it at once (durably) and a new manager
// (the next launch) starts from it; the master switch is stored only by PersistSetting.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* kSoundsSettingsKey = "sounds_settings_key";
    static constexpr const char* kMusicSettingsKey = "music_settings_key";
    static constexpr const char* kEffectsSettingsKey = "effects_settings_key";

    AudioClipPtr _defaultBGClip;
    bool _soundEnabled = true;
    bool _effectEnabled = true;
    bool _musicEnabled = true;
    Ref<AudioSource> _BGAudioSource;
    Ref<AudioSource> _FGAudioSource;
    float _effectsVolume = 0.0f;
    float _musicVolume = 0.0f;

    void Awake() override;

    bool EnableSounds() const { return _soundEnabled; }
    void SetEnableSounds(bool enabled);
    bool MusicEnabled() const { return _musicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool EffectsEnabled() const { return _effectEnabled; }
    void SetEffectsEnabled(bool enabled);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    const AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
    void SetDefaultBGClip(AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

    void Play();
    void PlayBackgroundMusic(const AudioClipPtr& _clip);
    // Stops the background source, whatever switch is set: a level has its own sound.
    void StopBackgroundMusic();
    // A one-shot on the effects source; with the sound or the effects switched off it is played
    // silently (AudioSource::PlaySilently), for the captions.
    void PlayEffect(const AudioClipPtr& _clip);
    // A one-shot of something in the house (a character, a door) on its own 3D source, under the same
    // switches as PlayEffect: with the sound or the effects off it is played silently, for the
    // captions. A source that is switched off plays nothing at all.
    static void PlayEffectOn(AudioSource& source, const AudioClipPtr& clip, float volumeScale = 1.0f);
    // PlayClipAtPoint under the same switches: with the sound or the effects off the clip plays muted
    // from there, heard by the captions and mixed at no volume.
    static AudioSource* PlayEffectAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume = 1.0f);
    // Mutes a source of something in the house (a character's voice) while the sound or the effects
    // are off: a muted voice still runs, so the captions tell it, and nothing of it is mixed. The
    // switches change only in the menus, so a level's sources are set as they are made.
    static void FollowEffectsSwitch(AudioSource& source);
    // The sound and the effects both switched on (true without a sound manager).
    static bool EffectsAudible();
    void PlayVocal(const AudioClipPtr& _clip);
    void PlayEffect(const AudioClipPtr& _clip, bool status);
    void StopEffect(const AudioClipPtr& _clip);
    bool IsEffectsPlaying() const;
    void Pause();
    void Resume();

    // Stores the master switch as "True" or "False" and saves the store at once.
    void PersistSetting() const;
};

// Put last on an object whose components make their audio sources as they are switched on (an
// NPC's voice, steps and weapon): switched on after them, it sets each of the object's sources by
// SoundManager::FollowEffectsSwitch.
class FollowsEffectsSwitch : public Component {
public:
    void OnEnable() override;
};

}  // namespace hh
