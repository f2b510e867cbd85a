#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/audio/PlayClipAtPoint.h"
#include "platform/core/OutsideText.h"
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

// What a stored value that is not text is, for the warning: the store answers a key of another
// type with the default, so a value is of a type when two different defaults both miss.
std::string DescribeNonText(const char* key) {
    if (Settings::GetInt(key, 0) == Settings::GetInt(key, 1)) return "the integer " + std::to_string(Settings::GetInt(key));
    if (Settings::GetFloat(key, 0.0f) == Settings::GetFloat(key, 1.0f))
        return "the number " + std::to_string(Settings::GetFloat(key));
    return "a value that is not text";
}

// A stored switch, or `fallback` when nothing is stored. A hand-edited or damaged value (a text
// other than True or False, a number, anything else) must not cost the player their sound: it is
// reported and the fallback holds.
bool ReadStoredSwitch(const char* key, bool fallback, const char* fallbackMeans) {
    if (!Settings::HasKey(key)) return fallback;
    const std::string text = Settings::GetString(key, "\x01");
    std::string held;
    if (text == "\x01" && Settings::GetString(key, "\x02") == "\x02") {
        held = DescribeNonText(key);
    } else if (const std::optional<bool> parsed = ParseBool(text)) {
        return *parsed;
    } else {
        held = "\"" + EscapeOutside(text) + "\"";
    }
    Debug::LogWarning(std::string("Stored setting \"") + key + "\" holds " + held + ", which is neither True nor False; " +
                      fallbackMeans);
    return fallback;
}

void StoreSwitch(const char* key, bool value) { Settings::SetString(key, BoolText(value)); }

}  // namespace

void SoundManager::Awake() {
    _FGAudioSource = &gameObject().AddComponent<AudioSource>();
    _FGAudioSource->label = "(AudioSource)FG";
    _BGAudioSource = &gameObject().AddComponent<AudioSource>();
    _BGAudioSource->label = "(AudioSource)BG";

    _soundEnabled = ReadStoredSwitch(kSoundsSettingsKey, _soundEnabled, "sound stays on");
    // The player's own switches, as they left them; read, not stored again.
    _musicEnabled = ReadStoredSwitch(kMusicSettingsKey, _musicEnabled, "music stays on");
    _effectEnabled = ReadStoredSwitch(kEffectsSettingsKey, _effectEnabled, "effects stay on");
    _BGAudioSource->SetEnabled(_musicEnabled);
    _FGAudioSource->SetEnabled(_effectEnabled);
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
    StoreSwitch(kMusicSettingsKey, enabled);
}

void SoundManager::SetEffectsEnabled(bool enabled) {
    _effectEnabled = enabled;
    if (_FGAudioSource) _FGAudioSource->SetEnabled(enabled);
    StoreSwitch(kEffectsSettingsKey, enabled);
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

void SoundManager::StopBackgroundMusic() {
    if (_BGAudioSource) _BGAudioSource->Stop();
}

void SoundManager::PlayEffect(const AudioClipPtr& _clip) {
    if (!_clip || !_FGAudioSource) return;
    // Switched off, the effect is still played silently: a player who cannot hear it, and so
    // turned the sound off, reads it in the captions all the same.
    if (!_soundEnabled || !_FGAudioSource->IsActiveAndEnabled()) {
        _FGAudioSource->PlaySilently(_clip);
        return;
    }
    _FGAudioSource->PlayOneShot(_clip);
}

bool SoundManager::EffectsAudible() {
    const SoundManager* manager = Instance();
    return !manager || (manager->_soundEnabled && manager->_effectEnabled);
}

void SoundManager::PlayEffectOn(AudioSource& source, const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !source.IsActiveAndEnabled()) return;
    if (!EffectsAudible()) {
        source.PlaySilently(clip, volumeScale);
        return;
    }
    source.PlayOneShot(clip, volumeScale);
}

AudioSource* SoundManager::PlayEffectAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
    if (EffectsAudible()) return PlayClipAtPoint(clip, position, volume);
    // Started at no volume, so not a sample of it is mixed, then muted at its own volume.
    AudioSource* source = PlayClipAtPoint(clip, position, 0.0f);
    if (source) {
        source->SetMute(true);
        source->SetVolume(volume);
    }
    return source;
}

void SoundManager::FollowEffectsSwitch(AudioSource& source) { source.SetMute(!EffectsAudible()); }

void FollowsEffectsSwitch::OnEnable() {
    for (AudioSource* source : gameObject().GetComponents<AudioSource>()) SoundManager::FollowEffectsSwitch(*source);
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
    StoreSwitch(kSoundsSettingsKey, _soundEnabled);
    Settings::Save();
}

}  // namespace hh
