/*
 * Turns the stored progress into open level buttons and hands the player's choice to GameManager,
 * which also carries out the scene changes. Start caps the stored level before it unlocks
 * anything, and a level press records the selection before it asks for the loading scene.
 */
#include "game/frontend/LevelSelectionHandler.h"

#include <algorithm>
#include <string>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/Show.h"
#include "platform/core/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

namespace hh {
namespace {

void ChangeScene(const char* scene) {
    if (GameManager::Instance)
        GameManager::Instance->ChangeScene(scene);
    else
        Debug::LogError(std::string("LevelSelectionHandler: no GameManager to load ") + scene);
}

}  // namespace

// With unlocked = 3, k = 0 hides locks[0] and enables levels[1], k = 1 hides locks[1] and enables
// levels[2], then the loop ends. At 1 or below nothing changes. Short lists and empty entries are
// skipped, and nothing is ever locked again here.
void UnlockLevelButtons(int unlocked, const std::vector<Ref<GameObject>>& locks,
                        const std::vector<Ref<GameObject>>& levels) {
    for (std::size_t k = 0; static_cast<int>(k) + 1 < unlocked; ++k) {
        if (k < locks.size()) Hide(locks[k]);
        if (k + 1 < levels.size() && levels[k + 1])
            if (Button* button = levels[k + 1]->GetComponent<Button>()) button->interactable = true;
    }
}

LevelSelectionHandler::LevelSelectionHandler() {
    ExposeMethod("UnlockLevels", [this] { UnlockLevels(); });
    ExposeMethod("NextButtonClick", [this] { NextButtonClick(); });
    ExposeMethod("BackButtonClick", [this] { BackButtonClick(); });
}

void LevelSelectionHandler::Start() {
    if (SoundManager* sounds = SoundManager::Instance(); sounds && AudioClipsSource::Instance)
        sounds->PlayBackgroundMusic(AudioClipsSource::Instance->LevelSelectionClip);
    // Set before UnlockLevels, which reads this field and not the settings.
    LvlUnlocked = std::min(Settings::GetInt(SettingsKeys::UnlockLevel, 0), GameManager::kLevelCount);
    UnlockLevels();
}

void LevelSelectionHandler::UnlockLevels() { UnlockLevelButtons(LvlUnlocked, LockObjs, LevelObjs); }

void LevelSelectionHandler::LevelButtonPressed(int val) {
    // Stored on GameManager first, because NextButtonClick passes on only a scene name.
    if (GameManager::Instance) GameManager::Instance->SelectedLevel = val;
    NextButtonClick();
}

void LevelSelectionHandler::NextButtonClick() { ChangeScene(SceneNames::Loading); }

void LevelSelectionHandler::BackButtonClick() { ChangeScene(SceneNames::MainMenu); }

}  // namespace hh
