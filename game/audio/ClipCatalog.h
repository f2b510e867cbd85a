#pragma once

#include <array>
#include <string_view>

namespace hh {

// Every sound the game ships. tools/audiogen synthesises each entry at build time into
// assets/audio/<file> and lists them all, name and file, in assets/audio/manifest.txt, which is how
// AudioClip::LoadAsset finds a clip by its name (the clip field it fills) without the engine
// naming one. Music loops are Ogg Vorbis to stay small, effects 16-bit PCM WAV so that
// their attack is sample-exact. The generator and the tests both walk this table, so a clip added
// here without a synthesiser fails the build instead of failing quietly at run time.
enum class ClipKind { Music, Effect };

struct ClipInfo {
    std::string_view name;
    std::string_view file;
    ClipKind kind;
};

inline constexpr std::array kClipCatalog{
    // Music: seamless loops.
    ClipInfo{"MainMenuClip", "MainMenuClip.ogg", ClipKind::Music},
    ClipInfo{"LevelSelectionClip", "LevelSelectionClip.ogg", ClipKind::Music},
    ClipInfo{"GamePlayClip", "GamePlayClip.ogg", ClipKind::Music},
    // Interface.
    ClipInfo{"PlayButtonClick", "PlayButtonClick.wav", ClipKind::Effect},
    ClipInfo{"CloseButtonClip", "CloseButtonClip.wav", ClipKind::Effect},
    ClipInfo{"GenericButtonClip", "GenericButtonClip.wav", ClipKind::Effect},
    ClipInfo{"LevelFailedClip", "LevelFailedClip.wav", ClipKind::Effect},
    ClipInfo{"LevelSuccessClip", "LevelSuccessClip.wav", ClipKind::Effect},
    ClipInfo{"AchievementUnlockedClip", "AchievementUnlockedClip.wav", ClipKind::Effect},
    ClipInfo{"typewritterEfect", "typewritterEfect.wav", ClipKind::Effect},
    // Story and world.
    ClipInfo{"JumpScars", "JumpScars.wav", ClipKind::Effect},
    ClipInfo{"grab", "grab.wav", ClipKind::Effect},
    ClipInfo{"gameOver", "gameOver.wav", ClipKind::Effect},
    ClipInfo{"openDoor", "openDoor.wav", ClipKind::Effect},
    ClipInfo{"win", "win.wav", ClipKind::Effect},
    ClipInfo{"Thunder", "Thunder.wav", ClipKind::Effect},
    ClipInfo{"Thunder2", "Thunder2.wav", ClipKind::Effect},
    ClipInfo{"Sunspense", "Sunspense.wav", ClipKind::Effect},
    ClipInfo{"passby", "passby.wav", ClipKind::Effect},
    // Characters, weapons and props.
    ClipInfo{"footstep", "footstep.wav", ClipKind::Effect},
    ClipInfo{"gunshot", "gunshot.wav", ClipKind::Effect},
    ClipInfo{"reload", "reload.wav", ClipKind::Effect},
    ClipInfo{"zombieGrowl", "zombieGrowl.wav", ClipKind::Effect},
    ClipInfo{"zombieAttack", "zombieAttack.wav", ClipKind::Effect},
    ClipInfo{"zombieStep", "zombieStep.wav", ClipKind::Effect},
    ClipInfo{"whistle", "whistle.wav", ClipKind::Effect},
    ClipInfo{"hit", "hit.wav", ClipKind::Effect},
    ClipInfo{"lightSwitch", "lightSwitch.wav", ClipKind::Effect},
    ClipInfo{"npcAlert", "npcAlert.wav", ClipKind::Effect},
    // The house at night: its beds loop under a level, the rest are the player's own body.
    ClipInfo{"houseWind", "houseWind.ogg", ClipKind::Music},
    ClipInfo{"houseRain", "houseRain.ogg", ClipKind::Music},
    ClipInfo{"creak", "creak.wav", ClipKind::Effect},
    ClipInfo{"stepWood", "stepWood.wav", ClipKind::Effect},
    ClipInfo{"stepTile", "stepTile.wav", ClipKind::Effect},
    ClipInfo{"stepConcrete", "stepConcrete.wav", ClipKind::Effect},
    ClipInfo{"breath", "breath.wav", ClipKind::Effect},
    ClipInfo{"heartbeat", "heartbeat.wav", ClipKind::Effect},
};

// The catalog entry of that name, or nullptr.
constexpr const ClipInfo* FindClip(std::string_view name) {
    for (const ClipInfo& clip : kClipCatalog) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace hh
