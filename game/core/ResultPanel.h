#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// The sequence both result screens share: the panel pops in, the score counts up one unit at a
// time, then the cash, then the buttons fill one after another; a touch during the score
// count-up skips to the final values, which then stay. The two screens differ only in their buttons
// and entry line.
class ResultPanel : public Component {
public:
    static constexpr float kCountStepSeconds = 0.05f;

    Ref<GameObject> MainMenuBtn;
    Ref<GameObject> RestartBtn;
    Ref<GameObject> StatsPannel;
    Ref<GameObject> Score;
    Ref<Text> ScoreText;
    Ref<GameObject> Cash;
    Ref<Text> CashText;

    void Update() override;

    void ResetPositions();
    void StartScoreAppearance();

    // The cash the panel counts up to, read from its text when the appearance started.
    int CashCount() const { return tempCash; }

protected:
    explicit ResultPanel(const char* entryLine) : entryLine_(entryLine) {}
    // The last button of the reveal, after the restart button; none on the failure screen.
    virtual Ref<GameObject> NextButton() const { return {}; }

private:
    // The number a score or cash text holds; 0, with a warning, for anything else or a negative.
    static int ReadCount(const Ref<Text>& text, const char* what);

    Task AppearScore();
    void ScoreCountUp();
    void AppearCash();
    void CashCountUp();
    void AppearBtns();
    void CountUp(const Ref<Text>& text, int ResultPanel::*target, void (ResultPanel::*next)());

    const char* entryLine_;
    int tempScore = 0;
    int tempCash = 0;
    bool isTouchActivate = false;
    bool isSecondTouchActive = false;
    int TempVal = 0;
    bool skipped_ = false;  // a touch has shown the final values
};

class LevelCompleteHandler : public ResultPanel {
public:
    Ref<GameObject> NextLevelBtn;

    LevelCompleteHandler() : ResultPanel("LEVEL COMPLETE SCRIPT ENTRY ") {}

protected:
    Ref<GameObject> NextButton() const override { return NextLevelBtn; }
};

class levelFailedHandler : public ResultPanel {
public:
    levelFailedHandler() : ResultPanel("LEVEL Failed SCRIPT ENTRY ") {}
};

}  // namespace hh
