#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/ui/Text.h"

namespace hh {

// The hub of the level scene's interface: the three hooks through which the game ends or pauses a
// level, the listeners that show the result and pause screens and store the unlock, and the
// in-game buttons. The first hub of a scene takes the slot.
class UiManager : public Component {
public:
    static inline Ref<UiManager> Instance;
    static constexpr float kLetterSeconds = 0.125f;

    EventHook<> OnLevelFailed;
    EventHook<> OnLevelCompleted;
    EventHook<> OnGamePause;
    Ref<GameObject> PauseScreen;
    Ref<GameObject> LevelFailedScreen;
    Ref<GameObject> LevelCompleteScreen;
    Ref<GameObject> KidDialogue;
    Ref<Text> KidDialogueText;
    Ref<GameObject> TimerObject;
    Ref<GameObject> NightVisionEffect;
    Ref<GameObject> fireButton;

    UiManager();

    void Awake() override;
    void Start() override;

    void OnPauseButtonPressed();
    void OnResumeButtonClick();
    void OnMainMenuClick();
    void OnLevelRestart();
    void OnlevelupNext();
    void KidDialogueShow();
    void EnableNightMode();
    void showFireButton();

    // Raise a hook of the scene's hub; a scene without one logs it and goes on.
    static void RaiseLevelCompleted();
    static void RaiseLevelFailed();

private:
    void LevelFailedListener();
    void LevelCompletedListener();
    void PauseListener();

    Task PlayText();

    bool levelupcheck = false;
};

}  // namespace hh
