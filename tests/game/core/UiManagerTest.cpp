/*
 * Checks the hub that links level events and menu buttons to screens, stored progress, scene loads
 * and the time scale. The fixture adds input and a scene loader, then a GameManager, then the hub,
 * which is wired while switched off and given one frame to subscribe to its own events. Tests then
 * invoke an event or call a button handler, and run a frame where a scene load has to take effect.
 * The Back key and the pause panel's button animation are covered here as well.
 */
#include <gtest/gtest.h>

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
        // The scenes hold just a marker object, so a load changes the active scene's name without
        // bringing in game logic that could disturb the hub.
        for (const char* name : {"MainMenu", "LevelSelection", "Gameplay", "Loading", "Shop"})
            registry.Add(name, [name](Scene& scene) { scene.CreateObject(std::string(name) + " marker"); });
        engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        engine->CreateObject("GameManager").AddComponent<GameManager>();
        GameObject& hubObject = engine->CreateObject("UiManager");
        // Kept off until the screens are assigned, so that the hub does not wake up with empty
        // references.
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
    // Lowering the stored value by hand makes a second write visible. Finishing level 3 again
    // would otherwise store the same 4 and prove nothing.
    Settings::SetInt("UnlockLevel", 2);
    hub->LevelCompleteScreen->SetActive(false);
    hub->OnLevelCompleted.Invoke();
    EXPECT_TRUE(hub->LevelCompleteScreen->ActiveSelf()) << "shown again";
    EXPECT_EQ(Settings::GetInt("UnlockLevel"), 2) << "stored at most once per scene";
    // The advert request is not tied to the stored progress: it is made on both completions,
    // including the one that writes nothing.
    EXPECT_EQ(log.Count("Advert: interstitial requested"), 2);
}

// Finishing level 3 would unlock 4, which is below the stored 7, so the higher value is kept.
TEST_F(UiManagerTest, AHigherStoredUnlockStays) {
    Settings::SetInt("UnlockLevel", 7);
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
    // The pause button left time running, so the test stops it by hand to show that resuming sets
    // the scale back to 1 and does not merely hide the screen.
    engine->SetTimeScale(0.0);
    hub->OnResumeButtonClick();
    EXPECT_FALSE(hub->PauseScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// A restart goes by way of the Loading scene, whereas the next-level button loads Gameplay
// directly. Time must be restored first, or the new scene would start frozen.
TEST_F(UiManagerTest, RestartKeepsTheLevelAndRestoresTime) {
    Select(4);
    engine->SetTimeScale(0.0);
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
    Select(10);
    hub->OnlevelupNext();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu") << "there is no level after the last";
    // The level stays at 10 and is not raised to 11, so the manager still holds a playable level
    // when the menu opens.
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
    // The label's own text is the line to be typed: the hub takes it from there and then rebuilds
    // it letter by letter.
    hub->KidDialogueText->text = "Help";
    hub->KidDialogueShow();
    EXPECT_TRUE(hub->KidDialogue->ActiveSelf());
    // The first letter appears within the call itself, before any time has passed, so the three
    // remaining letters need three waits.
    EXPECT_EQ(hub->KidDialogueText->text, "H");
    const char* expected[] = {"He", "Hel", "Help"};
    for (const char* text : expected) {
        GameSeconds(0.125);
        EXPECT_EQ(hub->KidDialogueText->text, text);
    }
    // An empty line has no first letter to show, so the call must leave the label empty.
    hub->KidDialogueText->text.clear();
    hub->KidDialogueShow();
    EXPECT_EQ(hub->KidDialogueText->text, "");
}

TEST_F(UiManagerTest, TheBackKeyAlternatesStartingWithResume) {
    GameObject& menu = engine->CreateObject("PauseMenu");
    menu.SetActive(false);
    engine->CreateObject("Back").AddComponent<BackPressPause>().pauseMenu = menu;
    Frames(1);
    const struct {
        bool menuShown;
        float timeScale;
    } presses[] = {{false, 1.0f}, {true, 0.0f}, {false, 1.0f}, {true, 0.0f}};
    for (const auto& press : presses) {
        input->TapKey(Key::Escape);
        // Two frames let the tapped key be seen and released, so that the next tap counts as a new
        // press.
        Frames(2);
        EXPECT_EQ(menu.ActiveSelf(), press.menuShown);
        EXPECT_FLOAT_EQ(Time::TimeScale(), press.timeScale);
    }
}

TEST_F(UiManagerTest, PanelButtonsPopInOneAfterAnotherWhilePaused) {
    GameObject& panel = engine->CreateObject("Pause panel");
    auto& handler = panel.AddComponent<PausePannelHandler>();
    const auto button = [&](const char* name) {
        GameObject& b = engine->CreateObject(name);
        // The buttons start at scale zero, the state from which the opening animation grows them.
        b.transform.SetLocalScale(glm::vec3(0.0f));
        return Ref<GameObject>(b);
    };
    handler.Resume = button("Resume");
    handler.MainMenu = button("MainMenu");
    handler.Restart = button("Restart");
    // With game time stopped, the buttons can grow only if their animation runs on unscaled time.
    engine->SetTimeScale(0.0);
    handler.OnPausePannelOpen();
    EXPECT_TRUE(log.Contains("HELLOOO"));
    Frames(16);  // a quarter second and a frame
    EXPECT_FLOAT_EQ(handler.Resume->transform.LocalScale().x, 1.0f);
    // Resume needs 15 of the 16 frames, so MainMenu has barely begun to grow and Restart is still
    // waiting for it.
    EXPECT_LT(handler.MainMenu->transform.LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(handler.Restart->transform.LocalScale().x, 0.0f) << "the chain goes in order";
    // That makes 48 frames in all: three pops of 15 frames and a spare frame for each.
    Frames(32);
    EXPECT_FLOAT_EQ(handler.MainMenu->transform.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(handler.Restart->transform.LocalScale().x, 1.0f);

    handler.OnPausePannelClose();
    // Closing is far quicker than opening. All three buttons are gone in seven frames, less than
    // half of one opening pop.
    Frames(7);
    for (const Ref<GameObject>& b : {handler.Resume, handler.MainMenu, handler.Restart})
        EXPECT_FLOAT_EQ(b->transform.LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace hh::test
