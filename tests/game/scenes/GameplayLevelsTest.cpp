/*
 * Plays the levels through their rules: grabbing objectives, walking into triggers, pressing the
 * open button, or letting the battery run down, then checks the screens, the log and the stored
 * progress. A test loads a level first, since the player, timer and arrow are reached through it.
 * Delays are checked from both sides, by stepping game time to just short of the moment and then
 * just past it. Where log lines are counted, the log is often cleared after loading so that only
 * the play itself counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LevelPlayFixture.h"
#include "game/audio/SoundManager.h"
#include "game/core/DirectionArrow.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/core/PlayerManager.h"
#include "game/core/TimerScript.h"
#include "game/core/UiManager.h"
#include "platform/settings/Settings.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/ui/Button.h"

namespace hh::test {
namespace {

class GameplayLevelsTest : public LevelPlayFixture {};

TEST_F(GameplayLevelsTest, GrabbingEveryObjectiveCompletesLevelsTwoToFiveTwoSecondsLater) {
    struct Case {
        int level;
        const char* line;
    };
    for (const Case c : {Case{2, "LEVEL UP"}, Case{3, "magic key"}, Case{4, "LEVEL UP"}, Case{5, "LEVEL UP"}}) {
        LoadLevel(c.level);
        log.Clear();
        GrabAll();
        EXPECT_TRUE(Player().levelCompleteCheck) << c.level;
        EXPECT_EQ(log.Count(LogLevel::Info, c.line), 1) << c.level;
        EXPECT_TRUE(log.Contains("objects to grab remaining0"));
        EXPECT_FALSE(IsShown("Arrow"));
        GameSeconds(1.9);
        EXPECT_FALSE(CompleteShown()) << c.level;
        GameSeconds(0.2);
        EXPECT_TRUE(CompleteShown()) << c.level;
        EXPECT_EQ(Settings::GetInt("UnlockLevel"), c.level + 1);
        // The next level must store its own unlock: after level 2 has stored 3, level 3 has to
        // write 4 itself.
        Settings::DeleteAll();
    }
}

// Level 2 has two objectives, so the count goes from 2 to 1 to 0, one for each tap. The frames
// between let the input reach the player before the count is read.
TEST_F(GameplayLevelsTest, ThePlayersUseActionGrabsWhatIsUnderTheCrosshair) {
    LoadLevel(2);
    input->Tap("Use");
    Frames(3);
    EXPECT_EQ(Player().objectstoGrab, 1);
    input->Tap("Use");
    Frames(3);
    EXPECT_EQ(Player().objectstoGrab, 0);
    EXPECT_TRUE(Player().levelCompleteCheck);
}

TEST_F(GameplayLevelsTest, AnExtraGrabWithNothingLeftSchedulesNothingMore) {
    LoadLevel(2);
    GrabAll();
    // An empty reference stands for a grab with no object. The count must stay at 0 rather than
    // drop to -1, and the completion must not be announced again.
    Player().GrabButtonPressed({});
    EXPECT_EQ(log.Count(LogLevel::Info, "LEVEL UP"), 1);
    EXPECT_EQ(Player().objectstoGrab, 0);
}

TEST_F(GameplayLevelsTest, TheArrowFollowsTheConfiguredOrderNotTheGrabOrder) {
    LoadLevel(3);
    DirectionArrow& arrow = *DirectionArrow::Instance;
    EXPECT_EQ(arrow.target.Get(), &Setting().Objects[0]->transform);
    // The third object is grabbed first. The arrow's number still steps from 0 to 1, and the
    // target is the second object in the list, not the one after the object grabbed.
    Player().GrabButtonPressed(Setting().Objects[2]);
    EXPECT_EQ(arrow.currentObjectNumber, 1);
    EXPECT_EQ(arrow.target.Get(), &Setting().Objects[1]->transform);
}

// Here one grab only arms the level. Walking into the openable object's trigger then shows the
// button, and pressing it starts a three second wait, bracketed at 2.9 s and 3.1 s, a second
// longer than on levels 6 to 10.
TEST_F(GameplayLevelsTest, LevelOneOpensAtTheOpenableObjectAfterOneGrab) {
    LoadLevel(1);
    Player().GrabButtonPressed(Setting().Objects[0]);
    EXPECT_TRUE(Player().grabed);
    const Ref<GameObject> openButton = Setting().OpenButton;
    EXPECT_FALSE(openButton->ActiveSelf());
    Walk(1.8);
    EXPECT_TRUE(log.Contains("openableobject"));
    ASSERT_TRUE(openButton->ActiveSelf());
    EXPECT_NE(Player().OpenAbleObject.Get(), nullptr);

    // Cleared so that the "door open" line can come only from the click.
    log.Clear();
    ASSERT_TRUE(openButton->GetComponent<Button>()->Click());
    EXPECT_TRUE(log.Contains("door open"));
    EXPECT_FALSE(openButton->ActiveSelf()) << "the button hides itself";
    GameSeconds(2.9);
    EXPECT_FALSE(CompleteShown());
    GameSeconds(0.2);
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 2);
}

TEST_F(GameplayLevelsTest, LeavingTheOpenableObjectHidesTheButtonAndComingBackShowsIt) {
    LoadLevel(1);
    Player().GrabButtonPressed(Setting().Objects[0]);
    Walk(1.8);
    ASSERT_TRUE(Setting().OpenButton->ActiveSelf());
    // As long back as forward, which takes the player out of the trigger, so the next walk enters
    // it anew.
    WalkBack(1.8);
    EXPECT_FALSE(Setting().OpenButton->ActiveSelf());
    EXPECT_EQ(Player().OpenAbleObject.Get(), nullptr);
    EXPECT_TRUE(log.Contains("trigger and grabbed"));
    Walk(1.8);
    EXPECT_TRUE(Setting().OpenButton->ActiveSelf());
}

// Takes the level number as its parameter, so each level runs and is reported as a test of its
// own.
class OpenButtonLevelsTest : public GameplayLevelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpenButtonLevelsTest, ArmOnlyAfterTheLastGrabAndCompleteTwoSecondsAfterThePress) {
    LoadLevel(GetParam());
    // One grab is not enough on these levels, so entering the trigger now must leave the button
    // hidden.
    Player().GrabButtonPressed(Setting().Objects[0]);
    Walk(1.8);
    EXPECT_FALSE(Setting().OpenButton->ActiveSelf()) << "not armed before the last grab";
    // The player has to leave before the remaining grabs, since the button is expected on a fresh
    // entry into the trigger. The loop starts at 1 because object 0 is already taken.
    WalkBack(1.8);
    for (std::size_t i = 1; i < Setting().Objects.size(); ++i) Player().GrabButtonPressed(Setting().Objects[i]);
    EXPECT_TRUE(Player().grabed);
    // The last grab arms the button but does not complete the level; the press does that.
    EXPECT_FALSE(Player().levelCompleteCheck);
    Walk(1.8);
    ASSERT_TRUE(Setting().OpenButton->ActiveSelf());
    Setting().OpenButton->GetComponent<Button>()->Click();
    GameSeconds(1.9);
    EXPECT_FALSE(CompleteShown());
    GameSeconds(0.2);
    EXPECT_TRUE(CompleteShown());
}

// The upper end is left out, so this runs levels 6, 7, 8, 9 and 10.
INSTANTIATE_TEST_SUITE_P(LevelsSixToTen, OpenButtonLevelsTest, ::testing::Range(6, 11));

TEST_F(GameplayLevelsTest, TheOpenButtonDoesNothingButHideBeforeTheLevelIsArmed) {
    LoadLevel(6);
    // Shown by force, since play would not show it before the last grab. The 3 s wait then
    // outlasts the two seconds a real completion takes on this level.
    Setting().OpenButton->SetActive(true);
    Setting().OpenButton->GetComponent<Button>()->Click();
    EXPECT_FALSE(Setting().OpenButton->ActiveSelf());
    GameSeconds(3.0);
    EXPECT_FALSE(CompleteShown());
    EXPECT_FALSE(log.Contains("LEVEL UP"));
}

// Two ways to lose: the movement's dead flag, which is picked up and cleared and fails the level
// two seconds later, and a direct GameOver, which shows the screen with no wait.
TEST_F(GameplayLevelsTest, TheDeadFlagAndGameOverFailTheLevel) {
    LoadLevel(3);
    Find("Player")->GetComponent<PlayerMovement>()->dead = true;
    GameSeconds(1.9);
    EXPECT_FALSE(IsShown("LevelFailedScreen"));
    GameSeconds(0.2);
    EXPECT_TRUE(IsShown("LevelFailedScreen"));
    EXPECT_FALSE(Find("Player")->GetComponent<PlayerMovement>()->dead) << "the flag is taken once";

    LoadLevel(3);
    Player().GameOver();
    EXPECT_TRUE(IsShown("LevelFailedScreen")) << "at once";
}

TEST_F(GameplayLevelsTest, ReleasingTheSprintRecomputesTheBatteryStep) {
    LoadLevel(2);
    TimerScript& timer = *TimerScript::Instance;
    Frames(2);
    // The first physics step comes after the first tick: the step is then 1 / (T - 1).
    const float startStep = timer.decrementImgVal;
    EXPECT_FLOAT_EQ(startStep, 1.0f / 49.0f);
    input->Press("Sprint");
    // Long enough for several one-second ticks, so the time left falls while the step stays as it
    // was.
    GameSeconds(3.2);
    EXPECT_FLOAT_EQ(timer.decrementImgVal, startStep) << "nothing changes while sprinting";
    input->Release("Sprint");
    Frames(3);
    // The step is worked out again from the time left now. With 45 s left, for example, it would
    // be 1/45, about 0.0222, against 1/49, about 0.0204, so the gauge empties faster.
    EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / timer.timeLeft);
    EXPECT_GT(timer.decrementImgVal, startStep);
}

TEST_F(GameplayLevelsTest, LevelFiveShowsTheFireButtonAndGrabsSilently) {
    LoadLevel(4);
    EXPECT_FALSE(Player().fireButton->ActiveSelf());
    Player().GrabButtonPressed(Setting().Objects[0]);
    EXPECT_TRUE(SoundManager::Instance()->IsEffectsPlaying()) << "a grab chimes";
    LoadLevel(5);
    EXPECT_TRUE(Player().fireButton->ActiveSelf());
    EXPECT_TRUE(log.Contains("fire"));
    GameSeconds(2.0);  // the earlier chime has ended
    GrabAll();
    EXPECT_FALSE(SoundManager::Instance()->IsEffectsPlaying());
}

TEST_F(GameplayLevelsTest, TheFinishPointOfLevelFourCompletesEachTimeItIsEnteredButUnlocksOnce) {
    // Higher than the 5 that completing level 4 would store, so a plain overwrite would show as a
    // lowered value.
    Settings::SetInt("UnlockLevel", 7);
    LoadLevel(4);
    log.Clear();
    Walk(1.8);
    WalkBack(1.8);
    Walk(1.8);
    // Counted before the wait: the line is logged on entering the finish point, while the complete
    // screen follows later.
    EXPECT_EQ(log.Count(LogLevel::Info, "LEVEL UP"), 2);
    GameSeconds(2.5);
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(log.Count(LogLevel::Info, "Advert: interstitial requested"), 2) << "each completion asks for one";
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 7) << "never lowered";
}

// The values put in between are chosen to expose a second write: 2 is below the 5 this level
// unlocks, so even a rule that only raises the unlock would change it, and coins paid again would
// move the score off 30.
TEST_F(GameplayLevelsTest, TheFinishPointEnteredTwiceStoresTheUnlockAndTheCoinsOnlyAtTheFirstCompletion) {
    LoadLevel(4);
    log.Clear();
    Walk(1.8);
    GameSeconds(2.1);
    ASSERT_EQ(Completions(), 1);
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 5);
    EXPECT_EQ(Settings::GetInt("score"), 200) << "the level's cash";
    // Stored values changed behind the level's back show whether a second completion writes again.
    Settings::SetInt("UnlockLevel", 2);
    Settings::SetInt("score", 30);
    WalkBack(1.8);
    Walk(1.8);
    GameSeconds(2.1);
    EXPECT_EQ(log.Count(LogLevel::Info, "LEVEL UP"), 2);
    EXPECT_EQ(Adverts(), 2);
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 2) << "stored once per level played";
    EXPECT_EQ(Settings::GetInt("score"), 30) << "earned once per level played";
}

TEST_F(GameplayLevelsTest, MainDoorsOpenAtTheStartOfEveryLevelAboveOne) {
    LoadLevel(1);
    EXPECT_FALSE(log.Contains("door open"));
    LoadLevel(2);
    // Level 1 logged none, so this one line belongs to level 2 although the log was not cleared.
    EXPECT_EQ(log.Count(LogLevel::Info, "door open"), 1);
    GameSeconds(1.6);
    const GameObject* leaf = Find("Main Doors Left");
    ASSERT_NE(leaf, nullptr);
    // 260 degrees is the same heading as -100, read once the leaf has had 1.6 s to swing.
    EXPECT_NEAR(leaf->transform.LocalEulerAngles().y, 260.0f, 0.5f);
}

TEST_F(GameplayLevelsTest, TouchingTheHurtObjectFailsTheLevelTwoSecondsLater) {
    LoadLevel(2);
    // The broken glass stands six units to the player's right.
    input->SetAxis("Horizontal", 1.0f);
    GameSeconds(2.2);
    input->SetAxis("Horizontal", 0.0f);
    ASSERT_TRUE(log.Contains(LogLevel::Info, "hurt"));
    // The delay is measured from the logged moment of the touch, not from the key press, since the
    // walk to the glass takes part of the 2.2 s.
    const double hurtAt = [&] {
        for (const LogRecord& r : log.Records())
            if (r.message == "hurt") return r.gameTime;
        return -1.0;
    }();
    const double failedBy = hurtAt + 2.0;
    // If the touch came at 11.5 and it is now 12.2, failure is due at 13.5: this waits 1.25 s, to
    // 13.45, and the next wait passes it at 13.55.
    GameSeconds(failedBy - Now() - 0.05);
    EXPECT_FALSE(IsShown("LevelFailedScreen"));
    GameSeconds(0.1);
    EXPECT_TRUE(IsShown("LevelFailedScreen"));
}

TEST_F(GameplayLevelsTest, AWonLevelCanNoLongerBeLost) {
    LoadLevel(2);
    GrabAll();
    GameSeconds(2.1);
    ASSERT_TRUE(CompleteShown());
    EXPECT_TRUE(TimerScript::Instance->LevelCompleteOrFailed) << "the countdown stops";
    input->SetAxis("Horizontal", 1.0f);  // into the broken glass
    // Outlasts both the rest of the countdown and the two seconds after a touch, so neither way of
    // losing can still be pending.
    GameSeconds(TimerScript::Instance->timeLeft + 3.0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hurt"));
    EXPECT_FALSE(IsShown("LevelFailedScreen"));
}

TEST_F(GameplayLevelsTest, WithoutPlayingTheBatteryRunsOutAndTheLevelFails) {
    LoadLevel(2);
    const float start = TimerScript::Instance->timeLeft;
    GameSeconds(start - 1.5);
    EXPECT_FALSE(IsShown("LevelFailedScreen"));
    // The last tick ends the time; each tick may start a frame after the one before ended.
    GameSeconds(1.5 + 1.0 + start / 60.0);
    EXPECT_TRUE(IsShown("LevelFailedScreen"));
}

TEST_F(GameplayLevelsTest, TheEmptyBatteryFailsTheLevelOnItsFrame) {
    // Level 2's 50 s. The first tick runs in the scene's first frame, frame 1; each tick waits 60
    // frames (a second) and the next starts in the frame after. Tick 50 empties the gauge at frame
    // 2990 and the level fails 60 frames later: frame 3050, 50 s and one frame a tick.
    LoadLevel(2);
    // Gives the frame of each log line that begins with this text, so it tells both when the level
    // failed and how often.
    const auto failureFrames = [&] {
        std::vector<std::int64_t> frames;
        for (const LogRecord& r : log.Records())
            if (r.message.rfind("LEVEL Failed SCRIPT ENTRY", 0) == 0) frames.push_back(r.frame);
        return frames;
    };
    while (engine->GetClock().frameCount < 2990) Frames(1);
    // Ticks start 61 frames apart, so the fiftieth starts at 1 + 49 * 61 = 2990.
    EXPECT_FLOAT_EQ(TimerScript::Instance->BatteryImg->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(TimerScript::Instance->timeLeft, 0.0f);
    while (engine->GetClock().frameCount < 3049) Frames(1);
    EXPECT_FALSE(FailedShown()) << "not before frame 3050";
    Frames(1);
    EXPECT_TRUE(FailedShown());
    EXPECT_EQ(failureFrames(), std::vector<std::int64_t>{3050});
    EXPECT_EQ(Adverts(), 1);
    // Time enough for a second failure to show up, were one still scheduled.
    GameSeconds(5.0);
    EXPECT_EQ(failureFrames().size(), 1u) << "the level fails once";
}

}  // namespace
}  // namespace hh::test
