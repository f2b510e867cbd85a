/*
 * Plays the result screen as a chain in which each finished tween starts the next step: score row,
 * score count, cash row, cash count, buttons. ResetPositions has to run before
 * StartScoreAppearance, since it shrinks what the chain then pops and clears the flags. Update
 * watches the pointer beside the chain and can cut it short. The two touch flags tell it which
 * stage the chain has reached, and skipped_ tells CashCountUp not to count.
 */
#include "game/core/ResultPanel.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace hh {
namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

Transform* TransformOf(const Ref<GameObject>& object) { return object ? &object->transform : nullptr; }
Transform* TransformOf(const Ref<Text>& text) { return text ? &text->transform() : nullptr; }

void Write(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// A skipped count-up: its number stops popping and shows its final value, full size.
void ShowFinal(const Ref<Text>& text, int value) {
    if (!text) return;
    Tweens::Kill(text->transform());
    // A skip during the score count reaches the cash text before CashCountUp has switched it on.
    text->gameObject().SetActive(true);
    text->transform().SetLocalScale(glm::vec3(1.0f));
    Write(text, value);
}

}  // namespace


int ResultPanel::ReadCount(const Ref<Text>& text, const char* what) {
    const std::string value = text ? text->text : std::string();
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, error] = std::from_chars(value.data(), end, number);
    // Only digits with at most a leading minus pass: "12" gives 12, while "12 ", "+5", an empty
    // text or a number too big for int gives 0.
    if (error != std::errc() || ptr != end) {
        Debug::LogWarning(std::string("Result panel: the ") + what + " text \"" + value +
                          "\" is not a number; showing 0");
        return 0;
    }
    if (number < 0) {
        // A negative count would repeat the count-up without end.
        Debug::LogWarning(std::string("Result panel: the ") + what + " " + value + " is negative; counting from 0");
        return 0;
    }
    return number;
}

void ResultPanel::ResetPositions() {
    for (Transform* t : {TransformOf(Score), TransformOf(Cash), TransformOf(ScoreText), TransformOf(CashText),
                         TransformOf(StatsPannel)})
        if (t) {
            // At once rather than by a tween: a tween reads its start only at its first update,
            // after the pop-in that follows has read its own, and nothing would pop.
            Tweens::Kill(*t);
            t->SetLocalScale(glm::vec3(0.0f));
        }
    isTouchActivate = false;
    isSecondTouchActive = false;
    skipped_ = false;
    tempScore = 0;
    tempCash = 0;
}

void ResultPanel::StartScoreAppearance() {
    Debug::Log(entryLine_);
    if (Transform* panel = TransformOf(StatsPannel)) ScaleTo(*panel, 1.0f, 0.25f).SetEase(Ease::OutBounce);
    StartTask(AppearScore());
    // Read now, because the count-up overwrites these texts with its running values. AppearScore
    // first waits 0.3 seconds, so it cannot get there sooner.
    tempScore = ReadCount(ScoreText, "score");
    tempCash = ReadCount(CashText, "cash");
    Debug::Log("Temp Coins are " + std::to_string(tempScore));
    Debug::Log("Temp Cash are " + std::to_string(tempCash));
}

Task ResultPanel::AppearScore() {
    co_await WaitForSeconds(0.3f);
    SetActive(Score, true);
    if (Transform* row = TransformOf(Score))
        ScaleTo(*row, 1.0f, 0.3f).SetEase(Ease::InOutBounce).OnComplete([this] { ScoreCountUp(); });
}

// With tempScore at 3, the steps write 1, 2 and 3 over about 0.15 seconds, then next runs. The
// member pointers let score and cash share this code.
void ResultPanel::CountUp(const Ref<Text>& text, int ResultPanel::*target, void (ResultPanel::*next)()) {
    // One pop of the number per unit; a count of 0 still pops once and shows 0.
    ScaleTo(text->transform(), 1.0f, kCountStepSeconds)
        .SetLoops(this->*target)
        .OnStepComplete([this, text, target] {
            if (this->*target != 0) ++TempVal;
            Write(text, TempVal);
        })
        .OnComplete([this, next] {
            Debug::Log("Times Loop Begun....... " + std::to_string(TempVal));
            // Both counts use TempVal, so it returns to 0 before the cash count can begin.
            TempVal = 0;
            (this->*next)();
            Debug::Log("Score Appear");
        });
}

void ResultPanel::ScoreCountUp() {
    if (!ScoreText) return;
    ScoreText->gameObject().SetActive(true);
    isTouchActivate = true;
    CountUp(ScoreText, &ResultPanel::tempScore, &ResultPanel::AppearCash);
}

void ResultPanel::AppearCash() {
    SetActive(Cash, true);
    if (Transform* row = TransformOf(Cash))
        ScaleTo(*row, 1.0f, 0.3f).SetEase(Ease::InOutBounce).OnComplete([this] { CashCountUp(); });
}

void ResultPanel::CashCountUp() {
    if (!CashText) return;
    CashText->gameObject().SetActive(true);
    if (skipped_) {
        // The cash row popped in after a skip: the final value stays, and the buttons are filling.
        ShowFinal(CashText, tempCash);
        return;
    }
    isSecondTouchActive = true;
    CountUp(CashText, &ResultPanel::tempCash, &ResultPanel::AppearBtns);
}

void ResultPanel::AppearBtns() {
    Image* mainMenu = MainMenuBtn ? MainMenuBtn->GetComponent<Image>() : nullptr;
    Image* restart = RestartBtn ? RestartBtn->GetComponent<Image>() : nullptr;
    const Ref<GameObject> nextButton = NextButton();
    Ref<Image> next(nextButton ? nextButton->GetComponent<Image>() : nullptr);
    Ref<Image> restartRef(restart);
    if (!mainMenu) return;
    // The fills run one after another, for 0.2, 0.25 and 0.3 seconds. Each later reference is
    // tested when its turn comes, as the image may be gone by then; an empty next, as on the
    // failure screen, ends the chain after restart.
    FillTo(*mainMenu, 1.0f, 0.2f).OnComplete([restartRef, next] {
        if (!restartRef) return;
        FillTo(*restartRef, 1.0f, 0.25f).OnComplete([next] {
            if (!next) return;
            FillTo(*next, 1.0f, 0.3f).OnComplete([] { Debug::Log("Buttons Appeared "); });
        });
    });
}

void ResultPanel::Update() {
    // A held pointer counts, not just a new press: a finger already down when the score count
    // starts skips it at once.
    if (!Input::PointerHeld()) return;
    if (isTouchActivate) {
        // Both flags are set only once the cash count has started without a skip; a touch then
        // changes nothing.
        if (isSecondTouchActive) return;
        isTouchActivate = false;
        // This lets the same Update carry on past the check below, so one touch also shows the
        // final cash and fills the buttons.
        isSecondTouchActive = true;
        skipped_ = true;
        ShowFinal(ScoreText, tempScore);
        AppearCash();
        Debug::Log("Touch 1");
    }
    if (!isSecondTouchActive) return;
    isSecondTouchActive = true;
    ShowFinal(CashText, tempCash);
    isTouchActivate = false;
    AppearBtns();
    Debug::Log("Touch 2");
}

}  // namespace hh
