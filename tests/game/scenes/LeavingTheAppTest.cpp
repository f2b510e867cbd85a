#include <gtest/gtest.h>

#include <string>

#include "LevelPlayFixture.h"
#include "game/core/GamePlayManager.h"
#include "game/core/TimerScript.h"
#include "game/core/UiManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/settings/Settings.h"

namespace hh::test {
namespace {

// The app leaving the player's sight and coming back in the middle of a level, sent the way a run's
// input script sends it; where that meets the level's other rules (a result screen, a completion's
// delay, the back key); and the mouse the level holds while it is played.
class LeavingTheAppTest : public LevelPlayFixture {
protected:
    LeavingTheAppTest() {
        screen = &engine->AddSystem<Screen>();
        lifecycle = &engine->AddSystem<AppLifecycle>();
        audio = &engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
        // The on-screen controls follow the setting and the device: a desk, at first.
        input->AddFeeder(std::make_unique<OnScreenControls>(InputDevice::KeyboardMouse));
    }

    // Plays script lines at once, as a run's --input file would.
    void Script(const std::string& lines) {
        InputScript::Result parsed = InputScript::Parse(lines, "test.input");
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
        input->AddScript(std::move(parsed.script));
        Frames(2);
    }
    void Leave() { Script("frame 1 background"); }
    void ComeBack() { Script("frame 1 foreground"); }
    void BackKey() {
        input->TapKey(Key::Escape);
        Frames(2);
    }
    bool Paused() const { return IsShown("PauseScreen") && Time::TimeScale() == 0.0f; }
    bool Running() const { return !IsShown("PauseScreen") && Time::TimeScale() == 1.0f; }
    void DismissBriefing() {
        input->Tap("Fire1");  // the typing skipped, the OK button shown
        Frames(3);
        TapOn("OkButton");
    }

    Screen* screen = nullptr;
    AppLifecycle* lifecycle = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(LeavingTheAppTest, LeavingMidLevelPausesStopsTheSoundAndTheClocksAndComingBackWaits) {
    LoadLevel(1);
    DismissBriefing();
    GameSeconds(2.0);
    // A sound playing in the level, mixed frame by frame on the loopback device.
    GameObject& speaker = engine->CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    source.SetClip(AudioClip::FromSamples("tone", 1, 44100, std::vector<float>(44100 * 10, 0.25f)));
    source.SetLoop(true);
    source.Play();
    Frames(10);
    ASSERT_GT(audio->Device().RenderedFrames(), 0);
    ASSERT_TRUE(Running());
    input->SetAxis("Vertical", 1.0f);  // walking when the phone is put down
    Frames(5);

    Leave();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(lifecycle->Away());
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "leaving lets go of the joystick";
    const double gameTime = Now();
    const float timeLeft = TimerScript::Instance->timeLeft;
    const std::int64_t mixed = audio->Device().RenderedFrames();
    const float playedTo = source.Time();
    Frames(600);  // ten seconds away
    EXPECT_EQ(Now(), gameTime) << "game time stands still while away";
    EXPECT_EQ(TimerScript::Instance->timeLeft, timeLeft);
    EXPECT_EQ(audio->Device().RenderedFrames(), mixed) << "no sound is mixed while away";
    EXPECT_EQ(source.Time(), playedTo);
    EXPECT_EQ(log.Count("Away from the player: the app went into the background"), 1);

    ComeBack();
    Frames(600);  // the pause screen waits for the player
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Now(), gameTime);
    EXPECT_GT(audio->Device().RenderedFrames(), mixed) << "the sound carries on when the player is back";
    EXPECT_GT(source.Time(), playedTo);

    TapOn("Resume");
    EXPECT_TRUE(Running());
    GameSeconds(1.0);
    EXPECT_LT(TimerScript::Instance->timeLeft, timeLeft) << "the countdown goes on after the player resumes";
}

// Where leaving meets the level's other rules.
TEST_F(LeavingTheAppTest, LeavingBehindAResultScreenChangesNothing) {
    LoadLevel(2);
    GrabAll();
    ASSERT_TRUE(UntilShown("LevelCompleteScreen", 6.0));
    Leave();
    ComeBack();
    EXPECT_TRUE(CompleteShown());
    EXPECT_FALSE(IsShown("PauseScreen"));
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the next level must not start with time stopped";
}

TEST_F(LeavingTheAppTest, LeavingDuringTheCompletionsDelayHoldsTheCompletionUntilThePlayerResumes) {
    LoadLevel(2);
    GrabAll();  // the completion is due two seconds later
    GameSeconds(1.0);
    Leave();
    ComeBack();
    Frames(600);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(CompleteShown()) << "the completion waits with the paused game";
    BackKey();
    ASSERT_TRUE(Running());
    EXPECT_FALSE(CompleteShown());
    EXPECT_FALSE(UntilShown("LevelCompleteScreen", 0.9));
    EXPECT_TRUE(UntilShown("LevelCompleteScreen", 0.2)) << "the second that was left";
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LeavingTheAppTest, LeavingTwiceNeverUndoesThePause) {
    const struct {
        const char* name;
        const char* script;
    } trips[] = {
        {"away, back, away, back", "frame 1 background\nframe 2 foreground\nframe 3 background\nframe 4 foreground"},
        {"two departures in one frame", "frame 1 background\nframe 1 foreground\nframe 1 background\nframe 1 foreground"},
        {"background twice", "frame 1 background\nframe 2 background\nframe 3 foreground"},
    };
    for (const auto& trip : trips) {
        engine->SetTimeScale(1.0);  // as a restart from the pause menu would
        LoadLevel(1);
        DismissBriefing();
        ASSERT_TRUE(Running()) << trip.name;
        Script(trip.script);
        Frames(5);
        EXPECT_TRUE(Paused()) << trip.name;
        EXPECT_FALSE(lifecycle->Away()) << trip.name;
    }
}

TEST_F(LeavingTheAppTest, TheBackKeyAfterComingBackResumesAndThenPausesAgain) {
    LoadLevel(1);
    DismissBriefing();
    Leave();
    ComeBack();
    ASSERT_TRUE(Paused());
    BackKey();
    EXPECT_TRUE(Running());
    BackKey();
    EXPECT_TRUE(Paused());
}

TEST_F(LeavingTheAppTest, LeavingWithThePauseButtonsScreenOpenStopsTime) {
    LoadLevel(1);
    DismissBriefing();
    TapOn("PauseButton");
    ASSERT_TRUE(IsShown("PauseScreen"));
    ASSERT_EQ(Time::TimeScale(), 1.0f) << "the pause button leaves time running";
    Leave();
    EXPECT_TRUE(Paused());
}

TEST_F(LeavingTheAppTest, TurningThePhoneKeepsTheLevelItsTimerAndItsObjectives) {
    Script("frame 1 resize 1280 720");
    LoadLevel(2);
    DismissBriefing();
    input->Tap("Use");  // the first of the level's objects
    Frames(3);
    const int toGrab = Player().objectstoGrab;
    ASSERT_LT(toGrab, static_cast<int>(Setting().Objects.size()));
    const GamePlayManager* director = GamePlayManager::instance.Get();
    GameSeconds(3.0);
    const float timeLeft = TimerScript::Instance->timeLeft;

    Script("frame 1 resize 720 1280");
    EXPECT_EQ(Screen::Size(), glm::vec2(720, 1280));
    EXPECT_EQ(GamePlayManager::instance.Get(), director) << "the scene is not loaded again";
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 2);
    EXPECT_EQ(Player().objectstoGrab, toGrab);
    EXPECT_NEAR(TimerScript::Instance->timeLeft, timeLeft, 0.001f + 2.0f / 60.0f);
    EXPECT_TRUE(Running());
    GameSeconds(2.0);
    EXPECT_LT(TimerScript::Instance->timeLeft, timeLeft) << "the countdown goes on";
}

// The mouse, as in a desktop first-person game: held while the level is played, given back
// whenever a pointer is needed, taken again when play carries on.
TEST_F(LeavingTheAppTest, TheLevelHoldsTheMouseOnlyWhilePlayed) {
    Settings::SetInt("ShowTouchControls", 0);
    LoadLevel(2);
    EXPECT_FALSE(Input::PointerCaptured()) << "the briefing wants the pointer";
    DismissBriefing();
    EXPECT_TRUE(Input::PointerCaptured());
    BackKey();
    EXPECT_FALSE(Input::PointerCaptured()) << "the pause menu";
    BackKey();
    EXPECT_TRUE(Input::PointerCaptured()) << "taken again on resume";
    Leave();
    EXPECT_FALSE(Input::PointerCaptured()) << "away";
    ComeBack();
    EXPECT_FALSE(Input::PointerCaptured()) << "back, paused";
    TapOn("Resume");
    EXPECT_TRUE(Input::PointerCaptured());
    GrabAll();
    ASSERT_TRUE(UntilShown("LevelCompleteScreen", 6.0));
    Frames(1);
    EXPECT_FALSE(Input::PointerCaptured()) << "the result screen";
    loader->LoadSceneNow("MainMenu");
    Frames(2);
    EXPECT_FALSE(Input::PointerCaptured()) << "the menus use the free pointer";
}

TEST_F(LeavingTheAppTest, TheMouseStaysFreeWhileTheOnScreenControlsShow) {
    Settings::SetInt("ShowTouchControls", 1);
    LoadLevel(1);
    DismissBriefing();
    Frames(2);
    EXPECT_FALSE(Input::PointerCaptured());
}

}  // namespace
}  // namespace hh::test
