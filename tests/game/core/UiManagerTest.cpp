/*
 * Plays a level's endings, pausing, restarting and scene changes against a hub in a small engine,
 * with no real level loaded. The fixture registers scenes that hold just a marker object, adds the
 * GameManager that keeps the selected level, and then builds a hub with hidden screens. Tests
 * raise the hub's events or press its buttons, then read back the screens, the time scale, the
 * stored unlock level, the log and the active scene's name. A scene change shows after a frame, so
 * frames are run before SceneName is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/core/BackPressPause.h"
#include "game/core/GameManager.h"
#include "game/core/PanelHandlers.h"
#include "game/core/UiManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

class UiManagerTest : public GameFixture {
protected:
    UiManagerTest() {
        input = &engine->AddSystem<InputSystem>();
        SceneRegistry registry;
        for (const char* name : {"MainMenu", "LevelSelection", "Gameplay", "Loading", "Shop"})
            registry.Add(name, [name](Scene& scene) { scene.CreateObject(std::string(name) + " marker"); });
        engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        engine->CreateObject("GameManager").AddComponent<GameManager>();
        // The hub comes last, since MakeHub runs a frame and that frame should find the services
        // and the GameManager in place.
        MakeHub();
    }
    // A hub with its screens hidden, as a level scene starts with.
    void MakeHub() {
        GameObject& hubObject = engine->CreateObject("UiManager");
        // Switched off until the screens below are assigned, so the hub first becomes active with
        // its references filled in.
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<UiManager>();
        const auto screen = [&](const char* name) {
            GameObject& s = engine->CreateObject(name);
            s.SetActive(false);
            return Ref<GameObject>(s);
        };
        hub->PauseScreen = screen("PauseScreen");
        hub->LevelCompleteScreen = screen("LevelCompleteScreen");
        hub->LevelFailedScreen = screen("LevelFailedScreen");
        hub->KidDialogue = screen("KidDialogue");
        hub->KidDialogueText = engine->CreateObject("KidText").AddComponent<Text>();
        hubObject.SetActive(true);
        Frames(1);  // the listeners are added before the first frame
    }
    // The hub of the next level scene: the old one is gone, and a new one knows no ending yet.
    void ResetHub() {
        // Just the hub's object goes: the old screens stay in the scene, and MakeHub creates new
        // ones under the same names. The frame lets the removal finish. Until MakeHub sets it
        // again, hub points at a dead object, so keep no copy of it across this call.
        Destroy(hub->gameObject());
        Frames(1);
        MakeHub();
    }
    // The back key shares the pause screen of the current hub. After ResetHub the component would
    // still hold the old screen.
    BackPressPause& AddBackKey() {
        auto& back = engine->CreateObject("Back").AddComponent<BackPressPause>();
        back.pauseMenu = hub->PauseScreen;
        Frames(1);
        return back;
    }
    void Select(int level) { GameManager::Instance->SelectedLevel = level; }
    std::string SceneName() const { return engine->ActiveScene().Name(); }

    InputSystem* input = nullptr;
    UiManager* hub = nullptr;
};

TEST_F(UiManagerTest, CompletionStoresTheNextLevelOnceAndNeverLowersIt) {
    Select(3);
    hub->OnLevelCompleted.Invoke();
    EXPECT_TRUE(hub->LevelCompleteScreen->ActiveSelf());
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 4);
    // Lowered by hand below the 4 just stored: a second write for level 3 would bring the 4 back,
    // so a 2 that stays proves nothing was written.
    Settings::SetInt("UnlockLevel", 2);
    hub->LevelCompleteScreen->SetActive(false);
    hub->OnLevelCompleted.Invoke();
    EXPECT_TRUE(hub->LevelCompleteScreen->ActiveSelf()) << "shown again";
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 2) << "stored at most once per scene";
    EXPECT_EQ(log.Count("Advert: interstitial requested"), 2);
}

TEST_F(UiManagerTest, AHigherStoredUnlockStays) {
    Settings::SetInt("UnlockLevel", 7);
    // Level 3 would unlock 4, and the larger stored 7 has to win.
    Select(3);
    hub->OnLevelCompleted.Invoke();
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 7);
}

TEST_F(UiManagerTest, FailureShowsItsScreenAndAsksForAnAdvert) {
    hub->OnLevelFailed.Invoke();
    EXPECT_TRUE(hub->LevelFailedScreen->ActiveSelf());
    EXPECT_EQ(log.Count("Advert: interstitial requested"), 1);
}

TEST_F(UiManagerTest, ThePauseButtonShowsThePauseScreenWithoutStoppingTime) {
    hub->OnPauseButtonPressed();
    EXPECT_TRUE(hub->PauseScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // The pause button left time at 1, so it is stopped by hand here; otherwise the check after
    // resuming would pass even if resume never touched the time scale.
    engine->SetTimeScale(0.0);
    hub->OnResumeButtonClick();
    EXPECT_FALSE(hub->PauseScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UiManagerTest, RestartKeepsTheLevelAndRestoresTime) {
    Select(4);
    engine->SetTimeScale(0.0);
    // Restart goes by way of the Loading scene, while next goes straight to Gameplay.
    hub->OnLevelRestart();
    Frames(1);
    EXPECT_EQ(SceneName(), "Loading");
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UiManagerTest, NextRaisesTheLevelByOneAndLoadsGameplay) {
    Select(4);
    hub->OnlevelupNext();
    Frames(1);
    EXPECT_EQ(SceneName(), "Gameplay");
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 5);
}

TEST_F(UiManagerTest, NextAfterTheLastLevelLeadsToTheMainMenu) {
    // One more than 10 would select a level that does not exist, so the selection must stay at 10
    // and no gameplay scene may load.
    Select(10);
    hub->OnlevelupNext();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu") << "there is no level after the last";
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 10);
}

TEST_F(UiManagerTest, MainMenuButtonRestoresTimeAndGoesHome) {
    engine->SetTimeScale(0.0);
    hub->OnMainMenuClick();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UiManagerTest, TheKidsLineIsTypedOneCharacterEveryEighthOfASecond) {
    // The line to type is taken from the label itself. Its first letter shows at once, and the
    // other three need 3 x 0.125 = 0.375 seconds.
    hub->KidDialogueText->text = "Help";
    hub->KidDialogueShow();
    EXPECT_TRUE(hub->KidDialogue->ActiveSelf());
    EXPECT_EQ(hub->KidDialogueText->text, "H");
    const char* expected[] = {"He", "Hel", "Help"};
    for (const char* text : expected) {
        GameSeconds(0.125);
        EXPECT_EQ(hub->KidDialogueText->text, text);
    }
    // An empty line has no first letter to show, and the call must cope with that.
    hub->KidDialogueText->text.clear();
    hub->KidDialogueShow();
    EXPECT_EQ(hub->KidDialogueText->text, "");
}

TEST_F(UiManagerTest, TheBackKeyPausesARunningLevelAndResumesAPausedOne) {
    BackPressPause& back = AddBackKey();
    // Menu and time scale have to change together: shown goes with 0, hidden with 1.
    const struct {
        bool menuShown;
        float timeScale;
    } presses[] = {{true, 0.0f}, {false, 1.0f}, {true, 0.0f}, {false, 1.0f}};
    for (const auto& press : presses) {
        input->TapKey(Key::Escape);
        Frames(2);
        EXPECT_EQ(back.pauseMenu->ActiveSelf(), press.menuShown);
        EXPECT_FLOAT_EQ(Time::TimeScale(), press.timeScale);
    }
}

TEST_F(UiManagerTest, TheBackKeyFollowsAPauseMadeByThePauseButton) {
    AddBackKey();
    // This button shows the menu but leaves time at 1, so the back key has to go by whether the
    // menu is up. Judged by the time scale, the first tap would pause instead of resume.
    hub->OnPauseButtonPressed();
    ASSERT_TRUE(hub->PauseScreen->ActiveSelf());
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_FALSE(hub->PauseScreen->ActiveSelf()) << "the menu was up: the back key resumes";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_TRUE(hub->PauseScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // Closes the menu without the back key, so a flag remembered from the last tap would be stale
    // and the next tap would not pause.
    hub->OnResumeButtonClick();
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_TRUE(hub->PauseScreen->ActiveSelf()) << "after resume the next press pauses";
}

TEST_F(UiManagerTest, TheBackKeyDoesNothingBehindAResultScreenAndNextLeavesTimeRunning) {
    AddBackKey();
    for (const bool completed : {true, false}) {
        // Invoked directly, the events skip the first-ending check of the Raise calls, so one hub
        // can play both endings.
        completed ? hub->OnLevelCompleted.Invoke() : hub->OnLevelFailed.Invoke();
        input->TapKey(Key::Escape);
        Frames(2);
        EXPECT_FALSE(hub->PauseScreen->ActiveSelf()) << completed;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << completed;
        // Both are hidden again so that the second round depends on the failure screen alone.
        hub->LevelCompleteScreen->SetActive(false);
        hub->LevelFailedScreen->SetActive(false);
    }
    Select(4);
    engine->SetTimeScale(0.0);  // however the game came to be paused
    hub->OnlevelupNext();
    Frames(1);
    EXPECT_EQ(SceneName(), "Gameplay");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(UiManagerTest, AResultScreenClosesAPauseScreenLeftOpenByThePauseButton) {
    hub->OnPauseButtonPressed();
    // The pause menu is still up at this point and would otherwise share the display with the
    // result.
    hub->OnLevelFailed.Invoke();
    EXPECT_FALSE(hub->PauseScreen->ActiveSelf());
    EXPECT_TRUE(hub->LevelFailedScreen->ActiveSelf());
}

TEST_F(UiManagerTest, TheFirstEndingDecidedWins) {
    struct Case {
        const char* name;
        std::function<void()> play;
        int completions;
        int failures;
    };
    // The first ending raised or decided shuts out the other kind. Repeats differ: a second
    // failure is dropped, so failing twice counts 1, while a second completion goes through and
    // counts 2. A Decide call claims the ending without raising it, so the matching Raise still
    // counts once afterwards.
    const Case cases[] = {
        {"failed twice", [] { UiManager::RaiseLevelFailed(); UiManager::RaiseLevelFailed(); }, 0, 1},
        {"failed, then completed", [] { UiManager::RaiseLevelFailed(); UiManager::RaiseLevelCompleted(); }, 0, 1},
        {"completed, then failed", [] { UiManager::RaiseLevelCompleted(); UiManager::RaiseLevelFailed(); }, 1, 0},
        {"completion decided, then failed, then completed",
         [] {
             EXPECT_TRUE(UiManager::DecideCompletion());
             EXPECT_FALSE(UiManager::DecideFailure());
             UiManager::RaiseLevelFailed();
             UiManager::RaiseLevelCompleted();
         },
         1, 0},
        {"failure decided, then completed, then failed",
         [] {
             EXPECT_TRUE(UiManager::DecideFailure());
             EXPECT_FALSE(UiManager::DecideCompletion());
             UiManager::RaiseLevelCompleted();
             UiManager::RaiseLevelFailed();
         },
         0, 1},
        {"completed twice (a finish point entered twice)",
         [] { UiManager::RaiseLevelCompleted(); UiManager::RaiseLevelCompleted(); }, 2, 0},
    };
    for (const Case& c : cases) {
        // A decision lasts as long as its hub, so without a new one the first case would settle
        // the rest.
        ResetHub();
        int completions = 0;
        int failures = 0;
        // The listeners hold references to this round's counters. The next ResetHub removes their
        // hub before another ending is played.
        hub->OnLevelCompleted.AddListener([&] { ++completions; });
        hub->OnLevelFailed.AddListener([&] { ++failures; });
        log.Clear();
        c.play();
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_EQ(failures, c.failures) << c.name;
        // Each ending that gets through asks for one advert: completing twice gives 2 + 0 = 2, and
        // a dropped ending adds none.
        EXPECT_EQ(log.Count("Advert: interstitial requested"), c.completions + c.failures) << c.name;
        EXPECT_EQ(hub->LevelFailedScreen->ActiveSelf(), c.failures > 0) << c.name;
        EXPECT_EQ(hub->LevelCompleteScreen->ActiveSelf(), c.completions > 0) << c.name;
    }
}

TEST_F(UiManagerTest, PanelButtonsPopInOneAfterAnotherWhilePaused) {
    GameObject& panel = engine->CreateObject("Pause panel");
    auto& handler = panel.AddComponent<PausePannelHandler>();
    // At the full size the scene lays them out in: the opening pops them from nothing all the same.
    const auto button = [&](const char* name) { return Ref<GameObject>(engine->CreateObject(name)); };
    handler.Resume = button("Resume");
    handler.MainMenu = button("MainMenu");
    handler.Restart = button("Restart");
    // With time stopped, the pops can finish only if they run on unscaled time.
    engine->SetTimeScale(0.0);
    handler.OnPausePannelOpen();
    EXPECT_TRUE(log.Contains("HELLOOO"));
    for (const Ref<GameObject>& b : {handler.Resume, handler.MainMenu, handler.Restart})
        EXPECT_FLOAT_EQ(b->transform.LocalScale().x, 0.0f) << b->name;
    Frames(16);  // a quarter second and a frame
    EXPECT_FLOAT_EQ(handler.Resume->transform.LocalScale().x, 1.0f);
    // At 60 frames a second, 16 frames are about 0.267 seconds: the first pop of 0.25 is over, the
    // second has barely begun and the third still waits.
    EXPECT_LT(handler.MainMenu->transform.LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(handler.Restart->transform.LocalScale().x, 0.0f) << "the chain goes in order";
    // That makes 48 frames, or 0.8 seconds, past the 0.75 that three pops in a row take.
    Frames(32);
    EXPECT_FLOAT_EQ(handler.MainMenu->transform.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(handler.Restart->transform.LocalScale().x, 1.0f);

    handler.OnPausePannelClose();
    // Seven frames are about 0.117 seconds, less than a single opening pop, so closing cannot be
    // the opening chain run backwards at the same pace.
    Frames(7);
    for (const Ref<GameObject>& b : {handler.Resume, handler.MainMenu, handler.Restart})
        EXPECT_FLOAT_EQ(b->transform.LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace hh::test
