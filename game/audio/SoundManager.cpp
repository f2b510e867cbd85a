/*
 * Runs the game's sound through two sources on one object: BG for looping music and FG for effects
 * and vocals. Awake creates both and then reads the stored master switch, so calls made before it
 * find null sources and do no more than update fields. Music, vocals and one-shot effects check
 * the master switch before they start, while the setters pass their state straight to the sources.
 * Changes to the switch last beyond the run once PersistSetting writes them.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/settings/Settings.h"

namespace hh {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// "True" or "False" in any case, surrounding white space ignored.
std::optional<bool> ParseBool(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold for non-ASCII text.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search finds the last character that is not a space, and base() points just past
    // it: "true  " keeps four characters. Blank text becomes empty and yields nullopt.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace

void SoundManager::Awake() {
    _FGAudioSource = &gameObject().AddComponent<AudioSource>();
    _FGAudioSource->label = "(AudioSource)FG";
    _BGAudioSource = &gameObject().AddComponent<AudioSource>();
    _BGAudioSource->label = "(AudioSource)BG";

    // The current value is the default, so a missing setting leaves the switch as it was.
    const std::string stored = Settings::GetString(kSoundsSettingsKey, BoolText(_soundEnabled));
    if (const std::optional<bool> parsed = ParseBool(stored)) {
        _soundEnabled = *parsed;
    } else {
        // A hand-edited or damaged value must not cost the player their sound.
        Debug::LogWarning(std::string("Stored setting \"") + kSoundsSettingsKey + "\" holds \"" + stored +
                          "\", which is neither True nor False; sound stays on");
    }
}

// Sets both sources at once, whatever the music and effects switches last gave them; the latest
// call decides a source's state.
void SoundManager::SetEnableSounds(bool enabled) {
    _soundEnabled = enabled;
    if (_BGAudioSource) _BGAudioSource->SetEnabled(enabled);
    if (_FGAudioSource) _FGAudioSource->SetEnabled(enabled);
}

void SoundManager::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    if (_BGAudioSource) _BGAudioSource->SetEnabled(enabled);
}

void SoundManager::SetEffectsEnabled(bool enabled) {
    _effectEnabled = enabled;
    if (_FGAudioSource) _FGAudioSource->SetEnabled(enabled);
}

void SoundManager::SetEffectsVolume(float volume) {
    // The field keeps values above 1 while the source gets at most 1: 1.5 is stored as 1.5 and
    // played at 1. Negative input becomes 0.
    _effectsVolume = std::max(volume, 0.0f);
    if (_FGAudioSource) _FGAudioSource->SetVolume(std::clamp(_effectsVolume, 0.0f, 1.0f));
}

void SoundManager::SetMusicVolume(float volume) {
    _musicVolume = std::max(volume, 0.0f);
    if (_BGAudioSource) _BGAudioSource->SetVolume(std::clamp(_musicVolume, 0.0f, 1.0f));
}

void SoundManager::Play() {
    if (!_defaultBGClip) {
        Debug::LogWarning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayBackgroundMusic(const AudioClipPtr& _clip) {
    if (!_soundEnabled || !_clip || !_BGAudioSource) return;
    _BGAudioSource->SetClip(_clip);
    _BGAudioSource->SetLoop(true);
    _BGAudioSource->Play();
}

void SoundManager::PlayEffect(const AudioClipPtr& _clip) {
    if (!_soundEnabled || !_clip || !_FGAudioSource) return;
    _FGAudioSource->PlayOneShot(_clip);
}

void SoundManager::PlayVocal(const AudioClipPtr& _clip) {
    if (!_soundEnabled || !_clip || !_FGAudioSource) return;
    // Vocals take over the foreground source, so the clip set on it before gives way to the new
    // one.
    _FGAudioSource->Stop();
    _FGAudioSource->SetClip(_clip);
    _FGAudioSource->Play();
}

// Here status is the loop flag, and it stays set on the shared source after this call.
void SoundManager::PlayEffect(const AudioClipPtr& _clip, bool status) {
    if (!_FGAudioSource) return;
    _FGAudioSource->SetClip(_clip);
    _FGAudioSource->SetLoop(status);
    _FGAudioSource->Play();
}

void SoundManager::StopEffect(const AudioClipPtr& /*_clip*/) {
    if (_FGAudioSource) _FGAudioSource->Stop();
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource && _FGAudioSource->IsPlaying(); }

// Pausing flips the master switch itself, so PersistSetting called before Resume stores "False".
void SoundManager::Pause() { SetEnableSounds(false); }
void SoundManager::Resume() { SetEnableSounds(true); }

void SoundManager::PersistSetting() const {
    Settings::SetString(kSoundsSettingsKey, BoolText(_soundEnabled));
    Settings::Save();
}

}  // namespace hh
