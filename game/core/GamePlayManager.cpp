/*
 * Turns the selected level number into an index into the level settings, then switches on the
 * objects that level lists. Awake fixes the index, so it has to run before StartLevelSettings
 * looks the setting up. A separate step swaps the ghost for the butcher.
 */
#include "game/core/GamePlayManager.h"

#include "game/core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace hh {
namespace {

void SwitchOn(const Ref<GameObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

GamePlayManager::GamePlayManager() {
    ExposeMethod("StartLevelSettings", [this] { StartLevelSettings(); });
    ExposeMethod("SwitchGhostToNormal", [this] { SwitchGhostToNormal(); });
}

void GamePlayManager::Awake() {
    Tweens::Init();
    if (!instance) instance = this;
    if (!GameManager::Instance) {
        Debug::LogError("GamePlayManager: no GameManager holds the selected level; playing level 1");
        lvlnumber = 0;
        return;
    }
    // Clamping comes first so that the index is taken from the corrected level: with 10 settings,
    // a selected level of 12 becomes 10 and lvlnumber 9. An empty list leaves the level unchanged,
    // and CurrentSetting then returns nullptr.
    GameManager::Instance->ClampSelectedLevel(static_cast<int>(MyLevelSetting.size()));
    lvlnumber = GameManager::Instance->SelectedLevel - 1;
}

const LevelSetting* GamePlayManager::CurrentSetting() const {
    if (lvlnumber < 0 || lvlnumber >= static_cast<int>(MyLevelSetting.size())) return nullptr;
    // Points into MyLevelSetting, so the pointer is good only until that vector is resized or
    // reassigned.
    return &MyLevelSetting[static_cast<std::size_t>(lvlnumber)];
}

void GamePlayManager::StartLevelSettings() {
    // The butcher and the arrow come on for every level, even when no setting is found below.
    SwitchOn(butcher);
    SwitchOn(Arrow);
    const LevelSetting* setting = CurrentSetting();
    if (!setting) {
        Debug::LogError("GamePlayManager: no level setting for level " + std::to_string(lvlnumber + 1));
        return;
    }
    SwitchOn(setting->wayPoint);
    for (const Ref<GameObject>& object : setting->Objects) SwitchOn(object);
    for (const Ref<GameObject>& object : setting->EnvironemtnObjects) SwitchOn(object);
}

void GamePlayManager::SwitchGhostToNormal() {
    if (!butcher || !icecreamManGhost) {
        Debug::LogWarning("GamePlayManager: the butcher or the ghost is missing");
        return;
    }
    // The ghost's pose is copied before the two are switched, so the butcher appears exactly where
    // the ghost stood.
    butcher->transform.SetPositionAndRotation(icecreamManGhost->transform.Position(),
                                              icecreamManGhost->transform.Rotation());
    icecreamManGhost->SetActive(false);
    butcher->SetActive(true);
}

}  // namespace hh
