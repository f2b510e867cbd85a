/*
 * Fills the registry's clip fields from a table that pairs a pointer to each field with the name
 * of its asset, so one loop does all the loading.
 */
#include "game/audio/AudioClipsSource.h"

namespace hh {

// A registry that wakes while the slot is taken leaves it alone and stays in the scene.
// AudioManager overrides this without calling it, so a manager does not claim this slot.
void AudioClipsSource::Awake() {
    if (!Instance) Instance = this;
}

void AudioClipsSource::AssignAllClips() {
    // A new clip needs a field in the header and a row here; a field without a row is not filled
    // by this method.
    const struct {
        AudioClipPtr AudioClipsSource::*field;
        const char* name;
    } fields[] = {
        {&AudioClipsSource::MainMenuClip, "MainMenuClip"},
        {&AudioClipsSource::LevelSelectionClip, "LevelSelectionClip"},
        {&AudioClipsSource::GamePlayClip, "GamePlayClip"},
        {&AudioClipsSource::PlayButtonClick, "PlayButtonClick"},
        {&AudioClipsSource::CloseButtonClip, "CloseButtonClip"},
        {&AudioClipsSource::GenericButtonClip, "GenericButtonClip"},
        {&AudioClipsSource::LevelFailedClip, "LevelFailedClip"},
        {&AudioClipsSource::LevelSuccessClip, "LevelSuccessClip"},
        {&AudioClipsSource::AchievementUnlockedClip, "AchievementUnlockedClip"},
        {&AudioClipsSource::JumpScars, "JumpScars"},
        {&AudioClipsSource::typewritterEfect, "typewritterEfect"},
        {&AudioClipsSource::grab, "grab"},
        {&AudioClipsSource::gameOver, "gameOver"},
        {&AudioClipsSource::openDoor, "openDoor"},
        {&AudioClipsSource::win, "win"},
        {&AudioClipsSource::Thunder, "Thunder"},
        {&AudioClipsSource::Thunder2, "Thunder2"},
        {&AudioClipsSource::Sunspense, "Sunspense"},
        {&AudioClipsSource::passby, "passby"},
    };
    for (const auto& f : fields) this->*f.field = AudioClip::LoadAsset(f.name);
}

}  // namespace hh
