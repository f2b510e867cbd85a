/*
 * Tests a briefing that types an objective letter by letter, and result screens that count two
 * numbers up and then fill their buttons. The fixtures build each screen from bare objects and
 * wire the component's fields by hand; the tests then step frames or game time and read back
 * texts, scales, fill amounts and log lines. The briefing is activated only after its level and
 * fields are set. A result panel needs its numbers in the texts first, then ResetPositions, then
 * StartScoreAppearance. Many checks fall in short windows between two steps of a sequence, so a
 * changed delay in a screen can break several tests.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/ObjectiveHandler.h"
#include "game/core/ResultPanel.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

// Needs the GameManager made in the constructor, since MakeBriefing writes the level through its
// Instance.
class BriefingTest : public GameFixture {
protected:
    BriefingTest() {
        input = &engine->AddSystem<InputSystem>();
        engine->CreateObject("GameManager").AddComponent<GameManager>();
    }
    // Levels count from 1 and texts from 0, so level 1 shows entry 0 and level 3 needs at least
    // three texts.
    ObjectiveHandler& MakeBriefing(int level, std::vector<std::string> texts) {
        GameManager::Instance->SelectedLevel = level;
        GameObject& panel = engine->CreateObject("Briefing");
        // Inactive while the fields are filled, so the typing starts with the text, the target and
        // the button all in place.
        panel.SetActive(false);
        auto& briefing = panel.AddComponent<ObjectiveHandler>();
        briefing.ObjectiveDescriptions = std::move(texts);
        briefing._text = engine->CreateObject("Text").AddComponent<Text>();
        GameObject& ok = engine->CreateObject("OK");
        // Hidden from the start, so finding it active later shows that a skip revealed it.
        ok.SetActive(false);
        briefing.OkButton = ok;
        panel.SetActive(true);
        return briefing;
    }
    InputSystem* input = nullptr;
};

TEST_F(BriefingTest, TypesTheLevelsObjectiveAndLeavesTheOkButtonHidden) {
    const std::string forty(40, 'x');
    ObjectiveHandler& briefing = MakeBriefing(3, {"one", "two", forty});
    Frames(1);
    // The first letter comes with the first frame, not after a first delay.
    EXPECT_EQ(briefing._text->text, "x");
    // Forty letters at an eighth of a second take about 5 s: after 4.5 s some 36 are out, and
    // after 5.5 s all of them.
    GameSeconds(4.5);
    EXPECT_LT(briefing._text->text.size(), 40u) << "one letter an eighth of a second";
    GameSeconds(1.0);
    EXPECT_EQ(briefing._text->text, forty) << "entry 2 belongs to level 3";
    EXPECT_FALSE(briefing.OkButton->ActiveSelf());
}

TEST_F(BriefingTest, FireSkipsToTheWholeTextAndOkCloses) {
    ObjectiveHandler& briefing = MakeBriefing(1, {"Find the teddy in the dark."});
    Frames(1);
    GameSeconds(0.125 * 7);
    const std::string typed = briefing._text->text;
    // Seven delays have passed; asking for six letters leaves room for the rounding to whole
    // frames.
    EXPECT_GE(typed.size(), 6u);
    // rfind from position 0 can match only at the very start, so this checks that the typed text
    // is a prefix of the objective.
    EXPECT_EQ(std::string("Find the teddy in the dark.").rfind(typed, 0), 0u);
    input->Tap("Fire1");
    Frames(2);
    EXPECT_EQ(briefing._text->text, "Find the teddy in the dark.");
    EXPECT_TRUE(briefing.OkButton->ActiveSelf());
    GameSeconds(1.0);
    EXPECT_EQ(briefing._text->text, "Find the teddy in the dark.") << "the typing has stopped";
    briefing.OkButtonClick();
    EXPECT_FALSE(briefing.gameObject().ActiveSelf());
}

TEST_F(BriefingTest, ATapOnThePanelSkipsAsFireDoes) {
    ObjectiveHandler& briefing = MakeBriefing(1, {"Find the teddy in the dark."});
    Frames(1);
    GameSeconds(0.125 * 3);
    // Acts within the call: the text and the button are checked before another frame runs.
    briefing.OnPanelTap();
    EXPECT_EQ(briefing._text->text, "Find the teddy in the dark.");
    EXPECT_TRUE(briefing.OkButton->ActiveSelf());
    GameSeconds(1.0);
    EXPECT_EQ(briefing._text->text, "Find the teddy in the dark.") << "the typing has stopped";
}

// With no letters to type, the end of the text does not bring up the button either; only the skip
// does.
TEST_F(BriefingTest, AnEmptyObjectiveShowsNothingUntilASkip) {
    ObjectiveHandler& briefing = MakeBriefing(1, {""});
    Frames(10);
    EXPECT_EQ(briefing._text->text, "");
    EXPECT_FALSE(briefing.OkButton->ActiveSelf());
    input->Tap("Fire1");
    Frames(2);
    EXPECT_TRUE(briefing.OkButton->ActiveSelf());
}

// A result screen laid out as the scene does: rows and numbers, and buttons whose fill animates.
class ResultPanelTest : public GameFixture {
protected:
    ResultPanelTest() { input = &engine->AddSystem<InputSystem>(); }

    // Builds the screen for either handler and starts its sequence, so on return the panel is
    // already running but no frame has passed since.
    template <class Panel>
    Panel& MakePanel(const std::string& score, const std::string& cash) {
        GameObject& screen = engine->CreateObject("Screen");
        auto& panel = screen.AddComponent<Panel>();
        const auto child = [&](const char* name) { return Ref<GameObject>(engine->CreateObject(name)); };
        panel.StatsPannel = child("Stats");
        panel.Score = child("Score");
        panel.Cash = child("Cash");
        panel.ScoreText = engine->CreateObject("ScoreText").AddComponent<Text>();
        // The texts hold the final counts, and the panel reads its targets from them, so they must
        // be filled before the two calls below.
        panel.ScoreText->text = score;
        panel.CashText = engine->CreateObject("CashText").AddComponent<Text>();
        panel.CashText->text = cash;
        const auto button = [&](const char* name) {
            GameObject& b = engine->CreateObject(name);
            // Starts empty, so a fill above 0 can only come from the panel's animation.
            b.AddComponent<Image>().SetFillAmount(0.0f);
            return Ref<GameObject>(b);
        };
        panel.MainMenuBtn = button("MainMenuBtn");
        panel.RestartBtn = button("RestartBtn");
        // The branch is compiled only for the handler that has this button, which lets one
        // template serve both screens.
        if constexpr (std::is_same_v<Panel, LevelCompleteHandler>) panel.NextLevelBtn = button("NextLevelBtn");
        // Must come before the start: it shrinks the rows and numbers to nothing, and the sequence
        // then pops them in.
        panel.ResetPositions();
        panel.StartScoreAppearance();
        return panel;
    }
    static float Fill(const Ref<GameObject>& button) { return button->GetComponent<Image>()->FillAmount(); }

    // Steps frame by frame and notes every new value of a text.
    std::vector<std::string> Watch(const Ref<Text>& text, double seconds) {
        std::vector<std::string> seen;
        const double end = Now() + seconds;
        while (Now() < end) {
            Frames(1);
            // The value after the first frame is noted too, so a list begins with the text as it
            // stood. Changes that come and go within one frame are not seen.
            if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
        }
        return seen;
    }
    InputSystem* input = nullptr;
};

TEST_F(ResultPanelTest, ScoreThenCashCountUpThenTheButtonsFillInOrder) {
    auto& panel = MakePanel<LevelCompleteHandler>("3", "2");
    EXPECT_TRUE(log.Contains("LEVEL COMPLETE SCRIPT ENTRY "));
    EXPECT_TRUE(log.Contains("Temp Coins are 3"));
    EXPECT_TRUE(log.Contains("Temp Cash are 2"));
    const auto scores = Watch(panel.ScoreText, 0.8);
    // The leading "3" is the untouched text before the count starts; the count itself runs from 1,
    // not 0.
    EXPECT_EQ(scores, (std::vector<std::string>{"3", "1", "2", "3"}));
    const auto cash = Watch(panel.CashText, 0.4);
    EXPECT_EQ(cash, (std::vector<std::string>{"2", "1", "2"}));
    // About 1.4 s in, the first button is full, the second is on its way and the third has not
    // begun, which shows that they fill one after another.
    GameSeconds(0.21);
    EXPECT_FLOAT_EQ(Fill(panel.MainMenuBtn), 1.0f);
    EXPECT_LT(Fill(panel.RestartBtn), 1.0f);
    EXPECT_EQ(Fill(panel.NextLevelBtn), 0.0f);
    GameSeconds(0.6);
    EXPECT_FLOAT_EQ(Fill(panel.RestartBtn), 1.0f);
    EXPECT_FLOAT_EQ(Fill(panel.NextLevelBtn), 1.0f);
    EXPECT_TRUE(log.Contains("Buttons Appeared "));
}

TEST_F(ResultPanelTest, ThePanelItsRowsAndItsNumbersPopInFromNothing) {
    // Laid out at full size, as the scene makes them.
    auto& panel = MakePanel<LevelCompleteHandler>("3", "2");
    const auto scale = [](const Ref<GameObject>& object) { return object->transform.LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(panel.StatsPannel), 0.0f);
    EXPECT_FLOAT_EQ(scale(panel.Score), 0.0f);
    EXPECT_FLOAT_EQ(scale(panel.Cash), 0.0f);
    EXPECT_FLOAT_EQ(panel.ScoreText->transform().LocalScale().x, 0.0f);
    Frames(3);
    EXPECT_GT(scale(panel.StatsPannel), 0.0f);
    EXPECT_LT(scale(panel.StatsPannel), 1.0f) << "popping in over a quarter second";
    // With the three frames above, this is just past the panel's own pop but not yet into the
    // score row's. A longer wait would break the check that the row is still at 0.
    GameSeconds(0.25);
    EXPECT_FLOAT_EQ(scale(panel.StatsPannel), 1.0f);
    EXPECT_FLOAT_EQ(scale(panel.Score), 0.0f) << "the score row waits 0.3 s";
    GameSeconds(0.2);
    EXPECT_GT(scale(panel.Score), 0.0f);
}

TEST_F(ResultPanelTest, ZeroCountsRunOnceAndShowZero) {
    auto& panel = MakePanel<LevelCompleteHandler>("0", "0");
    GameSeconds(2.0);
    EXPECT_EQ(panel.ScoreText->text, "0");
    EXPECT_EQ(panel.CashText->text, "0");
    // Twice in all: once for the score and once for the cash.
    EXPECT_EQ(log.Count("Times Loop Begun....... 0"), 2);
}

TEST_F(ResultPanelTest, ATouchDuringTheScoreCountUpShowsEverythingAtOnce) {
    auto& panel = MakePanel<LevelCompleteHandler>("40", "30");
    GameSeconds(0.7);  // counting the score now
    // Makes sure that the touch lands in the middle of the count; otherwise the checks below would
    // pass without a skip.
    ASSERT_NE(panel.ScoreText->text, "40");
    input->PointerDown({960, 540});
    Frames(1);
    EXPECT_EQ(panel.ScoreText->text, "40");
    // The cash had not begun to count, yet the skip sets it to its final value in the same frame.
    EXPECT_EQ(panel.CashText->text, "30");
    EXPECT_TRUE(log.Contains("Touch 1"));
    EXPECT_TRUE(log.Contains("Touch 2"));
    input->PointerUp();
    Frames(1);
    GameSeconds(0.2);
    EXPECT_FLOAT_EQ(Fill(panel.MainMenuBtn), 1.0f) << "the buttons started filling at the touch";
    // Watched until the cash row has popped in and the buttons have filled: the numbers stay.
    std::vector<std::string> seen;
    for (const double end = Now() + 3.0; Now() < end;) {
        Frames(1);
        for (const Ref<Text>& text : {panel.ScoreText, panel.CashText})
            if (text->text != "40" && text->text != "30") seen.push_back(text->text);
    }
    // The message is evaluated only when the check fails, so back() is not called on an empty
    // list.
    EXPECT_TRUE(seen.empty()) << "counted on to " << seen.back();
    EXPECT_EQ(panel.ScoreText->text, "40");
    EXPECT_EQ(panel.CashText->text, "30");
    // The score was already counting when the touch came, so this line cannot be one that is
    // written as a count begins, whatever its wording.
    EXPECT_FALSE(log.Contains("Times Loop Begun")) << "no count-up ran after the skip";
    EXPECT_FLOAT_EQ(panel.ScoreText->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel.CashText->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Fill(panel.NextLevelBtn), 1.0f);
}

TEST_F(ResultPanelTest, ATouchDuringTheCashCountUpWithoutASkipDoesNothing) {
    auto& panel = MakePanel<LevelCompleteHandler>("2", "40");
    GameSeconds(1.05);  // the score is done, the cash counts
    // These two checks pin the moment: the score has ended and the cash is still counting. In this
    // stage a touch must not skip.
    ASSERT_EQ(panel.ScoreText->text, "2");
    ASSERT_NE(panel.CashText->text, "40");
    input->PointerDown({960, 540});
    Frames(2);
    input->PointerUp();
    // Matches both "Touch 1" and "Touch 2".
    EXPECT_FALSE(log.Contains("Touch"));
    GameSeconds(2.5);
    EXPECT_EQ(panel.CashText->text, "40");
}

TEST_F(ResultPanelTest, TheFailureScreenFillsOnlyItsTwoButtons) {
    auto& panel = MakePanel<levelFailedHandler>("1", "1");
    EXPECT_TRUE(log.Contains("LEVEL Failed SCRIPT ENTRY "));
    GameSeconds(2.5);
    EXPECT_FLOAT_EQ(Fill(panel.MainMenuBtn), 1.0f);
    EXPECT_FLOAT_EQ(Fill(panel.RestartBtn), 1.0f);
    // This line belongs to the success screen's sequence, which ends with the third button.
    EXPECT_FALSE(log.Contains("Buttons Appeared "));
}

TEST_F(ResultPanelTest, NegativeOrNonNumericCountsShowZeroWithAWarning) {
    auto& panel = MakePanel<LevelCompleteHandler>("-5", "lots");
    // Both warnings are there before a frame has run, so the texts are parsed when the sequence
    // starts, not when each count begins.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the score -5 is negative"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the cash text \"lots\" is not a number"));
    GameSeconds(2.0);
    EXPECT_EQ(panel.ScoreText->text, "0");
    EXPECT_EQ(panel.CashText->text, "0");
}

TEST_F(ResultPanelTest, FrozenWhileTheGameIsPaused) {
    auto& panel = MakePanel<LevelCompleteHandler>("3", "2");
    engine->SetTimeScale(0.0);
    // Steps by frames, as game time stands still at scale 0. The panel has already been started,
    // so this shows that its delays follow game time and do not run on behind a pause.
    Frames(300);
    EXPECT_EQ(panel.ScoreText->text, "3");
    EXPECT_FALSE(log.Contains("Times Loop Begun"));
}

}  // namespace
}  // namespace hh::test
