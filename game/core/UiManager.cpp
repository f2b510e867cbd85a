/*
 * Level endings and pauses pass through event hooks: each hook's listener, added in Start, opens
 * the matching screen. A hook raised before Start has run therefore reaches none of these
 * listeners. The button methods are exposed by name in the constructor, and those that leave the
 * level change scenes through GameManager; without one, the scene stays and an error is logged.
 */
#include "game/core/UiManager.h"

#include "game/audio/Sounds.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/Adverts.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void ClickSound() { PlayRegistryEffect(&AudioClipsSource::GenericButtonClip); }

void ChangeScene(const char* scene) {
    if (GameManager::Instance)
        GameManager::Instance->ChangeScene(scene);
    else
        Debug::LogError(std::string("UiManager: no GameManager to load ") + scene);
}

}  // namespace

UiManager::UiManager() {
    ExposeMethod("OnPauseButtonPressed", [this] { OnPauseButtonPressed(); });
    ExposeMethod("OnResumeButtonClick", [this] { OnResumeButtonClick(); });
    ExposeMethod("OnMainMenuClick", [this] { OnMainMenuClick(); });
    ExposeMethod("OnLevelRestart", [this] { OnLevelRestart(); });
    ExposeMethod("OnlevelupNext", [this] { OnlevelupNext(); });
    ExposeMethod("KidDialogueShow", [this] { KidDialogueShow(); });
    ExposeMethod("EnableNightMode", [this] { EnableNightMode(); });
    ExposeMethod("showFireButton", [this] { showFireButton(); });
}

void UiManager::Awake() {
    if (!Instance) Instance = this;
}

void UiManager::Start() {
    OnLevelFailed.AddListener([this] { LevelFailedListener(); });
    OnLevelCompleted.AddListener([this] { LevelCompletedListener(); });
    OnGamePause.AddListener([this] { PauseListener(); });
}

void UiManager::RaiseLevelCompleted() {
    if (Instance)
        Instance->OnLevelCompleted.Invoke();
    else
        Debug::LogError("No UiManager in the scene to complete the level");
}

void UiManager::RaiseLevelFailed() {
    if (Instance)
        Instance->OnLevelFailed.Invoke();
    else
        Debug::LogError("No UiManager in the scene to fail the level");
}

void UiManager::LevelFailedListener() {
    Adverts::RequestInterstitial();
    SetActive(LevelFailedScreen, true);
}

void UiManager::LevelCompletedListener() {
    Adverts::RequestInterstitial();
    SetActive(LevelCompleteScreen, true);
    // A second completion shows the screen again but does not touch the unlock. OnlevelupNext
    // raises SelectedLevel, so working out next again after it would unlock one level too many.
    if (levelupcheck) return;
    levelupcheck = true;
    const int next = (GameManager::Instance ? GameManager::Instance->SelectedLevel : 1) + 1;
    // The stored unlock only goes up: finishing level 3 stores 4, and replaying level 1 later
    // gives 2 and leaves the 4 in place. With no GameManager the level counts as 1.
    if (Settings::GetInt(SettingsKeys::UnlockLevel, 0) < next) Settings::SetInt(SettingsKeys::UnlockLevel, next);
}

void UiManager::PauseListener() { SetActive(PauseScreen, true); }

void UiManager::OnPauseButtonPressed() {
    Adverts::RequestInterstitial();
    OnGamePause.Invoke();
    ClickSound();
}

void UiManager::OnResumeButtonClick() {
    SetActive(PauseScreen, false);
    Time::SetTimeScale(1.0f);
    ClickSound();
}

void UiManager::OnMainMenuClick() {
    // The time scale is set through a static call and is not owned by this scene, so it goes back
    // to 1 before the change; a stopped clock could otherwise carry over into the menu.
    Time::SetTimeScale(1.0f);
    Adverts::RequestInterstitial();
    ChangeScene(SceneNames::MainMenu);
    ClickSound();
}

void UiManager::OnLevelRestart() {
    Time::SetTimeScale(1.0f);
    Adverts::RequestInterstitial();
    // The loading screen goes on to Gameplay, and SelectedLevel is left as it is, so the same
    // level is played again.
    ChangeScene(SceneNames::Loading);
    ClickSound();
}

void UiManager::OnlevelupNext() {
    Adverts::RequestInterstitial();
    if (GameManager::Instance && GameManager::Instance->SelectedLevel >= GameManager::kLevelCount) {
        // There is no level after the last one: the player goes back to the menu instead.
        Debug::Log("Last level completed; back to the main menu");
        ClickSound();
        ChangeScene(SceneNames::MainMenu);
        return;
    }
    // Raised before the scene change, so that Gameplay starts with the new level already selected.
    if (GameManager::Instance) GameManager::Instance->SelectedLevel += 1;
    ClickSound();
    ChangeScene(SceneNames::Gameplay);
}

void UiManager::KidDialogueShow() {
    StartTask("PlayText", PlayText());
    SetActive(KidDialogue, true);
}

void UiManager::EnableNightMode() { SetActive(NightVisionEffect, true); }
void UiManager::showFireButton() { SetActive(fireButton, true); }

Task UiManager::PlayText() {
    if (!KidDialogueText) co_return;
    // Only this copy holds the full line while the shown text is cleared and rebuilt, one char
    // every 0.125 seconds: 16 chars take 2 seconds.
    const std::string line = KidDialogueText->text;
    KidDialogueText->text.clear();
    for (char c : line) {
        // The text object can go away during the wait, so it is tested again before each letter.
        if (!KidDialogueText) co_return;
        KidDialogueText->text += c;
        co_await WaitForSeconds(kLetterSeconds);
    }
}

}  // namespace hh
