#pragma once

namespace hh::SettingsKeys {

// Every key the game reads or writes in the settings store; players' saved progress depends on
// these exact spellings.
inline constexpr const char* UnlockLevel = "UnlockLevel";
inline constexpr const char* WeaponSelected = "WeaponSelected";
inline constexpr const char* M4 = "m4";
inline constexpr const char* Sniper = "sniper";
inline constexpr const char* Shotgun = "shotgun";
inline constexpr const char* Mp5 = "mp5";
inline constexpr const char* Score = "score";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* SetPlayerName = "setPlayerName";
inline constexpr const char* SoundsSettings = "sounds_settings_key";
// The player's music and effects switches (the sound manager reads and writes them).
inline constexpr const char* MusicSettings = "music_settings_key";
inline constexpr const char* EffectsSettings = "effects_settings_key";

}  // namespace hh::SettingsKeys
