#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/ui/Text.h"

namespace hh {

// The hub of the level scene's interface: the three hooks through which the game ends or pauses a
// level, the listeners that show the result and pause screens and store the unlock and the coins
// earned, and the in-game buttons. The first hub of a scene takes the slot.
//
// A level ends one way only: the first ending decided wins. A completion is decided when it is
// scheduled (the last objective, the open button, the finish point, a shot zombie): the countdown
// stops and no failure can follow. A failure is decided when it becomes certain (the player's
// death, ahead of its delayed failure) or is raised: no completion can be scheduled or raised any
// more, the player's controls stop, and the failure is raised once, which stops the countdown.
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

    // Raise a hook of the scene's hub, unless the other ending was decided first; a scene without
    // a hub logs it and goes on. A completion may be raised more than once (the finish point
    // entered twice); a failure is raised once.
    static void RaiseLevelCompleted();
    static void RaiseLevelFailed();
    // Decide an ending ahead of raising it; false, changing nothing, when the other ending was
    // decided first. True without a hub, which has no ending to keep.
    static bool DecideCompletion();
    static bool DecideFailure();

    // A result screen is up: the back key must not pause behind it.
    bool ResultShown() const;
    // The scene's result screen is showing: the level is over, and nothing may hurt or kill the
    // player any more. False without a hub.
    static bool LevelOver();

private:
    void LevelFailedListener();
    void LevelCompletedListener();
    void PauseListener();

    Task PlayText();
    void StopCountdown() const;
    void EarnLevelCash() const;

    // Which way the level ends, once one ending has been decided.
    enum class LevelEnding { None, Completion, Failure };

    bool levelupcheck = false;
    LevelEnding ending_ = LevelEnding::None;
    bool failureRaised_ = false;
};

}  // namespace hh
