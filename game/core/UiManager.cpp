#include "game/core/UiManager.h"

#include <limits>

#include "game/audio/Sounds.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/core/ResultPanel.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/TimerScript.h"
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
    if (!Instance) {
        Debug::LogError("No UiManager in the scene to complete the level");
        return;
    }
    if (!DecideCompletion()) {
        Debug::Log("The level has failed; its completion is dropped");
        return;
    }
    Instance->OnLevelCompleted.Invoke();
}

void UiManager::RaiseLevelFailed() {
    if (!Instance) {
        Debug::LogError("No UiManager in the scene to fail the level");
        return;
    }
    if (!DecideFailure()) {
        Debug::Log("The level is won; its failure is dropped");
        return;
    }
    if (Instance->failureRaised_) {
        Debug::Log("The level has already failed");
        return;
    }
    Instance->failureRaised_ = true;
    Instance->StopCountdown();
    Instance->OnLevelFailed.Invoke();
}

bool UiManager::DecideCompletion() {
    if (!Instance) return true;
    UiManager& hub = *Instance;
    if (hub.ending_ == LevelEnding::Failure) return false;
    if (hub.ending_ == LevelEnding::None) {
        hub.ending_ = LevelEnding::Completion;
        hub.StopCountdown();
    }
    return true;
}

bool UiManager::DecideFailure() {
    if (!Instance) return true;
    UiManager& hub = *Instance;
    if (hub.ending_ == LevelEnding::Completion) return false;
    if (hub.ending_ == LevelEnding::None) {
        // A completion scheduled later is refused, and one raised later dropped. The countdown
        // runs on until the failure is raised: should nothing else raise it, the battery does.
        hub.ending_ = LevelEnding::Failure;
        if (PlayerManager::instance) PlayerManager::instance->StopPlayer();
    }
    return true;
}

bool UiManager::ResultShown() const {
    const auto shown = [](const Ref<GameObject>& screen) { return screen && screen->ActiveInHierarchy(); };
    return shown(LevelCompleteScreen) || shown(LevelFailedScreen);
}

bool UiManager::LevelOver() { return Instance && Instance->ResultShown(); }

void UiManager::StopCountdown() const {
    if (!TimerScript::Instance) return;
    TimerScript::Instance->LevelCompleteOrFailed = true;
    TimerScript::Instance->StopAllTasks();
}

void UiManager::LevelFailedListener() {
    Adverts::RequestInterstitial();
    SetActive(PauseScreen, false);  // a pause screen left open by the pause button would sit beneath
    SetActive(LevelFailedScreen, true);
}

void UiManager::LevelCompletedListener() {
    Adverts::RequestInterstitial();
    SetActive(PauseScreen, false);
    SetActive(LevelCompleteScreen, true);
    if (levelupcheck) return;
    levelupcheck = true;
    const int next = (GameManager::Instance ? GameManager::Instance->SelectedLevel : 1) + 1;
    if (Settings::GetInt(SettingsKeys::UnlockLevel, 0) < next) Settings::SetInt(SettingsKeys::UnlockLevel, next);
    EarnLevelCash();
}

// The cash the level-complete panel counts up is what the level pays, added to the coin total the
// armory spends, once per level played. Every settings write is on disk when it returns.
void UiManager::EarnLevelCash() const {
    const LevelCompleteHandler* panel =
        LevelCompleteScreen ? LevelCompleteScreen->GetComponent<LevelCompleteHandler>() : nullptr;
    const int cash = panel ? panel->CashCount() : 0;
    if (cash <= 0) return;
    // A total stored from outside may sit near the top of the range: it stays at the most it can hold
    // rather than wrapping round to a debt.
    const int saved = Settings::GetInt(SettingsKeys::Score, 0);
    const int total = saved > std::numeric_limits<int>::max() - cash ? std::numeric_limits<int>::max() : saved + cash;
    Settings::SetInt(SettingsKeys::Score, total);
    Debug::Log("Coins earned: " + std::to_string(cash) + ", " + std::to_string(total) + " in all");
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
    // Like every other way out of the level, Next leaves the game running.
    Time::SetTimeScale(1.0f);
    Adverts::RequestInterstitial();
    if (GameManager::Instance && GameManager::Instance->SelectedLevel >= GameManager::kLevelCount) {
        // There is no level after the last one: the player goes back to the menu instead.
        Debug::Log("Last level completed; back to the main menu");
        ClickSound();
        ChangeScene(SceneNames::MainMenu);
        return;
    }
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
