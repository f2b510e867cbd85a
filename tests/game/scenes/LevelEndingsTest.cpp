/*
 * Plays levels through the shared fixture and checks that each ends once and in one way, even when
 * completion and failure come close together. A test loads a level, grabs its objects or sets off
 * a failure, then steps game time past the delays: two seconds from the last grab to the
 * completion, one from the empty gauge to the failure. The outcome is read from the screens shown,
 * the log and the saved settings. The remaining tests cover the back key, the open button, the
 * result panel, the coins earned and the briefing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelPlayFixture.h"
#include "game/core/ObjectGrabed.h"
#include "game/core/ObjectiveHandler.h"
#include "game/core/ResultPanel.h"
#include "game/core/TimerScript.h"
#include "game/core/UiManager.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"

namespace hh::test {
namespace {

// Where the level's rules meet: two endings in one level, a failure inside a completion's delay,
// the back key on a result screen, the open button pressed and walked past again.
class LevelEndingsTest : public LevelPlayFixture {
public:
    // For the tables of cases below.
    using EngineFixture::Frames;
    using EngineFixture::GameSeconds;
    using LevelPlayFixture::Player;

    // Finds the player anew on each call, so it is right after another LoadLevel; a level with a
    // player must be loaded, since nothing here checks for null.
    PlayerMovement& Movement() { return *Find("Player")->GetComponent<PlayerMovement>(); }
    TimerScript& Timer() { return *TimerScript::Instance; }
    // Steps until the countdown's last tick has emptied the gauge; the failure is due a second later.
    void UntilTheBatteryIsEmpty() {
        while (Timer().BatteryImg->FillAmount() > 0.0f) Frames(1);
    }

protected:
    // The object must exist and have a Button: both pointers are followed unchecked.
    Button& ButtonOf(const std::string& name) { return *Find(name)->GetComponent<Button>(); }
    LevelCompleteHandler& CompletePanel() { return *Find("LevelCompleteScreen")->GetComponent<LevelCompleteHandler>(); }
    static Button& ButtonOf(const Ref<GameObject>& object) { return *object->GetComponent<Button>(); }
};

// Ways a level fails, each started at once.
struct FailureCase {
    const char* name;
    // Takes the test as an argument, so a lambda without captures can act on it. It reaches
    // members through a LevelEndingsTest reference, which C++ allows from a derived test only for
    // public ones; hence the public section above.
    std::function<void(LevelEndingsTest&)> fail;
};

TEST_F(LevelEndingsTest, AFailureInsideTheCompletionsDelayDoesNotFailTheLevel) {
    const FailureCase cases[] = {
        {"dead flag", [](LevelEndingsTest& t) { t.Movement().dead = true; }},
        {"GameOver", [](LevelEndingsTest& t) { t.Player().GameOver(); }},
        {"failure raised", [](LevelEndingsTest&) { UiManager::RaiseLevelFailed(); }},
    };
    for (const FailureCase& c : cases) {
        LoadLevel(2);
        // Empties the log so that lines written during the case before cannot count towards this
        // one.
        log.Clear();
        GrabAll();
        EXPECT_TRUE(Timer().LevelCompleteOrFailed) << c.name << ": the countdown stops at the last grab";
        // Halfway into the completion's two seconds. The failure comes now, and the 1.1 seconds
        // after it bring the total to 2.1, just past the moment the completion is due.
        GameSeconds(1.0);
        c.fail(*this);
        GameSeconds(1.1);
        EXPECT_TRUE(CompleteShown()) << c.name;
        // Long enough for a delayed failure to turn up, if one had been started.
        GameSeconds(3.0);
        EXPECT_FALSE(FailedShown()) << c.name;
        EXPECT_EQ(Failures(), 0) << c.name;
        EXPECT_EQ(Completions(), 1) << c.name;
        EXPECT_EQ(Adverts(), 1) << c.name;
        EXPECT_EQ(Settings::GetInt("UnlockLevel"), 3) << c.name;
        // Wipes the saved 3, or the next case would find the level unlocked without having
        // completed anything.
        Settings::DeleteAll();
    }
}

TEST_F(LevelEndingsTest, TheLastObjectiveGrabbedAsTheBatteryRunsOutWinsTheLevel) {
    LoadLevel(2);
    input->Tap("Use");  // the doll
    Frames(3);
    ASSERT_EQ(Player().objectstoGrab, 1);
    UntilTheBatteryIsEmpty();
    Frames(30);  // half a second before the empty gauge would fail the level
    input->Tap("Use");  // the book
    Frames(3);
    ASSERT_EQ(Player().objectstoGrab, 0);
    // Covers both deadlines: the failure that was half a second off at the grab, and the
    // completion two seconds after it.
    GameSeconds(2.0);
    EXPECT_TRUE(CompleteShown());
    GameSeconds(3.0);
    EXPECT_FALSE(FailedShown());
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Adverts(), 1);
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 3);
    EXPECT_EQ(Settings::GetInt("score"), 200);
}

TEST_F(LevelEndingsTest, AfterAFailureThePlayerCanNeitherWalkNorLookNorGrabNorFire) {
    const FailureCase cases[] = {
        {"empty battery", [](LevelEndingsTest& t) {
             // With one second left and a whole gauge taken per tick, a single tick empties the
             // battery; 2.1 seconds leave room for that tick and for the second before the
             // failure.
             t.Timer().timeLeft = 1.0f;
             t.Timer().decrementImgVal = 1.0f;
             t.GameSeconds(2.1);
         }},
        {"GameOver", [](LevelEndingsTest& t) { t.Player().GameOver(); }},
        {"dead flag", [](LevelEndingsTest& t) {
             t.Movement().dead = true;
             t.Frames(1);
         }},
    };
    for (const FailureCase& c : cases) {
        LoadLevel(5);  // the level that hands the player a weapon and the fire button
        log.Clear();
        c.fail(*this);
        // Position, yaw and last shot are noted after the failure, so only what the player does
        // from here on can change them.
        const glm::vec3 at = Find("Player")->transform.Position();
        const MouseLook& look = *Find("CameraParent")->GetComponent<MouseLook>();
        const float yaw = look.yaw;
        const WeaponBehavior* weapon = Find("Weapons")->GetComponent<PlayerWeapons>()->CurrentWeaponBehavior();
        // Without a weapon in hand the firing check would have nothing to read, and the next line
        // would follow a null pointer.
        ASSERT_NE(weapon, nullptr);
        const float lastShot = weapon->lastShotTime;

        // Walking, turning and firing are held together for a second, then let go so that they do
        // not stay pressed in the next case's level.
        input->SetAxis("Vertical", 1.0f);
        input->SetAxis("Mouse X", 2.0f);
        input->Press("Fire1");
        GameSeconds(1.0);
        input->SetAxis("Vertical", 0.0f);
        input->SetAxis("Mouse X", 0.0f);
        input->Release("Fire1");
        input->Tap("Use");
        Frames(3);
        EXPECT_LT(glm::distance(Find("Player")->transform.Position(), at), 0.01f) << c.name << ": walked";
        EXPECT_FLOAT_EQ(look.yaw, yaw) << c.name << ": looked";
        EXPECT_FLOAT_EQ(weapon->lastShotTime, lastShot) << c.name << ": fired";
        // All three objectives are still to be grabbed, so the tap on Use took nothing.
        EXPECT_EQ(Player().objectstoGrab, 3) << c.name << ": grabbed";

        GameSeconds(2.5);
        EXPECT_TRUE(FailedShown()) << c.name;
        // Sets off two more failures and a completion once the failed screen is up; the counts
        // below must still be one failure and no completion.
        Movement().dead = true;  // an enemy's kill, or the glass, after the failure
        Player().GameOver();
        GrabAll();  // and whatever could still complete it
        GameSeconds(3.0);
        EXPECT_EQ(Failures(), 1) << c.name;
        EXPECT_EQ(Completions(), 0) << c.name;
        EXPECT_EQ(Adverts(), 1) << c.name;
        EXPECT_FALSE(log.Contains("LEVEL UP")) << c.name;
        // Reads 0 because no completion has saved an unlocked level.
        EXPECT_EQ(Settings::GetInt("UnlockLevel"), 0) << c.name;
    }
}

TEST_F(LevelEndingsTest, ThePlayersDeathDecidesTheFailureBeforeItIsRaised) {
    LoadLevel(1);
    // Hands the objective over directly, without aiming at it; walking forward then brings up the
    // open button.
    Player().GrabButtonPressed(Setting().Objects[0]);
    Walk(1.8);
    ASSERT_TRUE(Setting().OpenButton->ActiveSelf());
    Movement().dead = true;
    // One frame lets the level notice the flag before the button is clicked; clicked in the same
    // frame, the death might not have counted yet.
    Frames(1);
    // Dead but with the open button still under a finger: it no longer opens the level.
    ButtonOf(Setting().OpenButton->name).Click();
    GameSeconds(4.0);
    EXPECT_FALSE(log.Contains("LEVEL UP"));
    EXPECT_TRUE(FailedShown());
    EXPECT_EQ(Completions(), 0);
    EXPECT_EQ(Failures(), 1);
}

TEST_F(LevelEndingsTest, OneBackKeyPausesTheLevelAndTheNextResumesIt) {
    LoadLevel(2);
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_TRUE(IsShown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // Frames go on being stepped while the time scale is 0, so thirty of them must leave the game
    // clock exactly where it was.
    const double paused = Now();
    Frames(30);
    EXPECT_DOUBLE_EQ(Now(), paused) << "game time stands still";
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_FALSE(IsShown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(LevelEndingsTest, TheBackKeyOnAResultScreenThenNextStartsTheNextLevelRunning) {
    LoadLevel(2);
    GrabAll();
    // Just past the two-second delay, so the completion screen is up.
    GameSeconds(2.1);
    ASSERT_TRUE(CompleteShown());
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_FALSE(IsShown("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    ASSERT_TRUE(ButtonOf(CompletePanel().NextLevelBtn).Click());
    Frames(2);
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 3);
    ASSERT_TRUE(IsShown("Briefing")) << "level 3 has started";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    const double before = Now();
    Frames(60);
    // Sixty frames make one second of game time at a scale of 1; a clock left stopped would give
    // 0.
    EXPECT_NEAR(Now() - before, 1.0, 1e-6) << "and its game time runs";
}

TEST_F(LevelEndingsTest, EveryWayOutOfAResultScreenLeavesTheGameRunning) {
    using Pick = Ref<GameObject> (*)(const LevelCompleteHandler&);
    // Each entry picks its button from the panel it is given, because every round loads the level
    // again and has a new panel.
    const struct {
        const char* name;
        Pick button;
    } exits[] = {
        {"next", [](const LevelCompleteHandler& p) { return p.NextLevelBtn; }},
        {"restart", [](const LevelCompleteHandler& p) { return p.RestartBtn; }},
        {"menu", [](const LevelCompleteHandler& p) { return p.MainMenuBtn; }},
    };
    for (const auto& exit : exits) {
        LoadLevel(2);
        GrabAll();
        GameSeconds(2.1);
        ASSERT_TRUE(CompleteShown());
        // Stopping time by hand makes the check below mean something: the click itself has to set
        // the scale back to 1, before another frame is stepped.
        engine->SetTimeScale(0.0);  // however it came to be stopped
        ASSERT_TRUE(ButtonOf(exit.button(CompletePanel())).Click()) << exit.name;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << exit.name;
        Frames(2);  // the scene it asked for has loaded
    }
}

TEST_F(LevelEndingsTest, TheOpenButtonHidesForGoodOncePressed) {
    LoadLevel(1);
    Player().GrabButtonPressed(Setting().Objects[0]);
    Walk(1.8);
    // Keeps hold of this one object, so the later checks concern the same button that was pressed.
    const Ref<GameObject> openButton = Setting().OpenButton;
    ASSERT_TRUE(openButton->ActiveSelf());
    ASSERT_TRUE(openButton->GetComponent<Button>()->Click());
    WalkBack(1.8);
    Walk(1.8);
    EXPECT_TRUE(log.Contains("openableobject"));
    EXPECT_FALSE(openButton->ActiveSelf()) << "walking back in does not bring it back";
    // Calls the handler directly, past the hidden button, so the handler itself must ignore a
    // second press.
    openButton->GetComponent<ObjectGrabed>()->ItemPressed();  // a second press, however it came
    GameSeconds(3.5);
    EXPECT_EQ(log.Count(LogLevel::Info, "LEVEL UP"), 1);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(Adverts(), 1);
}

TEST_F(LevelEndingsTest, TheOpenButtonShowsForAPlayerArmedWhereTheOpenableObjectIs) {
    LoadLevel(10);
    // Stops one short of the end, leaving the last object for later: with three objects it grabs 0
    // and 1. Writing i + 1 also avoids subtracting from an unsigned size of 0.
    for (std::size_t i = 0; i + 1 < Setting().Objects.size(); ++i) Player().GrabButtonPressed(Setting().Objects[i]);
    Walk(1.8);  // into the open-able volume, not yet armed
    ASSERT_FALSE(Setting().OpenButton->ActiveSelf());
    // The player already stands in the volume and does not enter it again, so the button has to
    // appear because of this grab.
    Player().GrabButtonPressed(Setting().Objects.back());  // the last one, from where the player stands
    ASSERT_TRUE(Player().grabed);
    EXPECT_TRUE(Setting().OpenButton->ActiveSelf());
    EXPECT_NE(Player().OpenAbleObject.Get(), nullptr);
    ASSERT_TRUE(Setting().OpenButton->GetComponent<Button>()->Click());
    GameSeconds(2.1);
    EXPECT_TRUE(CompleteShown());
    WalkBack(1.8);
    EXPECT_EQ(Player().OpenAbleObject.Get(), nullptr) << "leaving still hides it";
}

TEST_F(LevelEndingsTest, TheResultScreensPopInFromNothing) {
    LoadLevel(2);
    GrabAll();
    // Stops as soon as the screen shows, so the scales are read at the start of the animation; a
    // fixed wait could miss it.
    ASSERT_TRUE(UntilShown("LevelCompleteScreen", 2.5));
    const LevelCompleteHandler& panel = CompletePanel();
    const auto scale = [](const Ref<GameObject>& object) { return object->transform.LocalScale().x; };
    EXPECT_LT(scale(panel.StatsPannel), 0.2f) << "the panel starts from nothing";
    EXPECT_LT(scale(panel.NextLevelBtn), 0.2f);
    EXPECT_FLOAT_EQ(scale(panel.MainMenuBtn), 0.0f) << "waiting for its turn";
    EXPECT_FLOAT_EQ(scale(panel.RestartBtn), 0.0f);
    GameSeconds(0.1);
    EXPECT_GT(scale(panel.StatsPannel), 0.0f);
    // Makes 0.9 seconds with the wait above, by which time the panel and all three buttons must
    // have reached full size.
    GameSeconds(0.8);
    EXPECT_FLOAT_EQ(scale(panel.StatsPannel), 1.0f);
    for (const Ref<GameObject>& button : {panel.NextLevelBtn, panel.MainMenuBtn, panel.RestartBtn})
        EXPECT_FLOAT_EQ(scale(button), 1.0f) << button->name;
}

TEST_F(LevelEndingsTest, ASkipDuringTheCountUpShowsTheRealValuesAndTheyStay) {
    LoadLevel(2);
    GrabAll();
    ASSERT_TRUE(UntilShown("LevelCompleteScreen", 2.5));
    const Text& score = *CompletePanel().ScoreText;
    const Text& cash = *CompletePanel().CashText;
    GameSeconds(1.5);  // the score is counting
    // Makes sure the count is still under way, since skipping a finished one would prove nothing.
    ASSERT_NE(score.text, "150");
    input->PointerDown({100, 100});
    Frames(1);
    input->PointerUp();
    std::vector<std::string> seen;
    // Looks at both texts after every frame for 15 seconds and notes each departure from the final
    // values, so a count that carries on and later settles is caught too.
    for (const double end = Now() + 15.0; Now() < end;) {
        Frames(1);
        if (score.text != "150" || cash.text != "200") seen.push_back(score.text + "/" + cash.text);
    }
    EXPECT_TRUE(seen.empty()) << "counted on to " << seen.front();
    EXPECT_EQ(score.text, "150");
    EXPECT_EQ(cash.text, "200");
    EXPECT_FLOAT_EQ(CompletePanel().NextLevelBtn->GetComponent<Image>()->FillAmount(), 1.0f);
    // The "score" setting holds coins: it matches the cash of 200, not the 150 shown as score.
    EXPECT_EQ(Settings::GetInt("score"), 200);
}

TEST_F(LevelEndingsTest, EachLevelPlayedEarnsItsCashOnTopOfTheCoinsSaved) {
    Settings::SetInt("score", 55);
    LoadLevel(2);
    GrabAll();
    GameSeconds(2.1);
    // 55 saved before plus 200 for the level; the second play makes it 455.
    EXPECT_EQ(Settings::GetInt("score"), 255);
    EXPECT_TRUE(log.Contains("Coins earned: 200, 255 in all"));
    LoadLevel(2);  // played again
    GrabAll();
    GameSeconds(2.1);
    EXPECT_EQ(Settings::GetInt("score"), 455);
    LoadLevel(3);
    Player().GameOver();
    GameSeconds(1.0);
    EXPECT_EQ(Settings::GetInt("score"), 455) << "a failed level earns nothing";
}

TEST_F(LevelEndingsTest, ACoinTotalNearTheTopOfTheRangeStopsThereInsteadOfWrappingRound) {
    // Adding 200 would give 2147483800, which is 153 more than a 32-bit int can hold, so the total
    // must stop at 2147483647.
    Settings::SetInt("score", 2147483600);
    LoadLevel(2);
    GrabAll();
    GameSeconds(2.1);
    EXPECT_EQ(Settings::GetInt("score"), 2147483647);
}

TEST_F(LevelEndingsTest, ATapOnTheBriefingSkipsItsTypingAndOkClosesIt) {
    LoadLevel(1);
    GameSeconds(0.5);
    // Half a second in, the text is still being typed and the button is hidden; otherwise the tap
    // would have nothing to skip.
    ASSERT_FALSE(IsShown("OkButton"));
    TapOn("BriefingText");
    EXPECT_TRUE(IsShown("OkButton"));
    // Equal lengths show that the tap put up the whole description at once; entry 0 belongs to
    // level 1.
    EXPECT_EQ(Find("BriefingText")->GetComponent<Text>()->text.size(),
              Find("Briefing")->GetComponent<ObjectiveHandler>()->ObjectiveDescriptions[0].size());
    TapOn("OkButton");
    EXPECT_FALSE(IsShown("Briefing"));
}

}  // namespace
}  // namespace hh::test
