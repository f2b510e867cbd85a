#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/core/UiManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "platform/core/Screen.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameplayFixture.h"

namespace hh::test {
namespace {

// The menu scenes and the level's own screens measured in dp at the screen's density: every button
// a finger can press at least 48 dp on its short side, every text at least 12 sp, and every button a
// tap on its centre reaches. On a desktop's 160 dpi at every shape the game lays out for, and at a
// phone's 420 dpi on a long landscape phone (914 x 411 dp), a small one either way round (488 x 274
// dp, which takes the compact layout) and a tall one held upright (411 x 914 dp). (The on-screen
// controls are PhoneLayoutTest's.)
class MenuTouchTargetsTest : public GameplayFixture {
protected:
    // The level's touch controls shown, as on a phone: a button under one of them is not reached.
    MenuTouchTargetsTest() {
        screen = &engine->AddSystem<Screen>();
        Settings::SetInt("ShowTouchControls", 1);
        input->AddFeeder(std::make_unique<OnScreenControls>(InputDevice::Touch));
    }

    // Everything shown now that is too small, one line each, and every button under `top` (the
    // panel on top; everything when null) that a tap on its centre does not reach.
    std::string TooSmall(float dpi, const GameObject* top = nullptr) const {
        std::string found;
        const glm::vec2 size = Screen::Size();
        const UiSystem* ui = engine->GetSystem<UiSystem>();
        for (GameObject* object : engine->ActiveScene().Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            const Button* button = object->GetComponent<Button>();
            if (button && button->interactable) {
                const Rect rect = object->GetComponent<RectTransform>()->ScreenRect();
                const float dp = std::min(rect.Size().x, rect.Size().y) * 160.0f / dpi;
                if (dp < 48.0f - 0.01f) found += "\n  button " + object->name + ": " + std::to_string(dp) + " dp";
                if (Within(*object, top) && ui && ui->ButtonAt(rect.Center()) != button)
                    found += "\n  button " + object->name + ": a tap on its centre misses it";
            }
            const Text* text = object->GetComponent<Text>();
            if (text && !text->text.empty() && object->GetComponent<RectTransform>()) {
                const float sp = static_cast<float>(text->fontSize) * RectLayout::Of(*object, size).scale.y * 160.0f / dpi;
                // Scaled to nothing, it is not shown yet: a result's cash pops in after its score.
                if (sp > 0.0f && sp < 12.0f - 0.01f) found += "\n  text " + object->name + ": " + std::to_string(sp) + " sp";
            }
        }
        return found;
    }

    // The touch controls shown that cover part of that object.
    std::string Overlapping(const GameObject& object) const {
        std::string found;
        const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
        for (GameObject* control : engine->ActiveScene().Objects()) {
            if (!control->ActiveInHierarchy()) continue;
            if (!control->GetComponent<VirtualButton>() && !control->GetComponent<VirtualJoystick>()) continue;
            const Rect other = control->GetComponent<RectTransform>()->ScreenRect();
            if (rect.min.x < other.max.x && other.min.x < rect.max.x && rect.min.y < other.max.y && other.min.y < rect.max.y)
                found += "\n  under " + control->name;
        }
        return found;
    }

    static bool Within(const GameObject& object, const GameObject* top) {
        if (!top) return true;
        for (const Transform* t = &object.transform; t; t = t->Parent())
            if (&t->gameObject() == top) return true;
        return false;
    }

    Screen* screen = nullptr;
};

TEST_F(MenuTouchTargetsTest, EveryButtonIs48DpAndEveryText12SpInEveryMenuSceneAndScreenOfALevel) {
    const struct {
        float dpi;
        glm::vec2 size;
    } screens[] = {{160, {1280, 720}}, {160, {720, 1280}}, {160, {2400, 1080}}, {420, {2400, 1080}},
                   {420, {1280, 720}}, {420, {720, 1280}}, {420, {1080, 2400}}};
    // The main menu's panels, each opened as its button opens it, and the one on top then.
    const struct {
        const char* what;
        void (MainMenuHandler::*open)();
        Ref<GameObject> MainMenuHandler::*top;
    } panels[] = {
        {"the main menu with its drawer open", &MainMenuHandler::ToggleSettingDrawer, nullptr},
        {"the settings panel", &MainMenuHandler::SettingBtn, &MainMenuHandler::SettingPanel},
        {"level selection", &MainMenuHandler::PlayButtonClick, &MainMenuHandler::LevelSelection},
        {"the about panel", &MainMenuHandler::InfoButtonClick, &MainMenuHandler::InfoPannel},
        {"the tutorial", &MainMenuHandler::TutorialButtonClick, &MainMenuHandler::TutorialPannel},
        {"the name panel", &MainMenuHandler::ChangeNameButtonClick, &MainMenuHandler::ChangeNamePannel},
        {"the store", &MainMenuHandler::StoreButtonClick, &MainMenuHandler::StorePannel},
        {"the leaderboard", &MainMenuHandler::LeaderBoardButtonClick, &MainMenuHandler::LeaderBoardPannel},
        {"the links", &MainMenuHandler::ShareButtonClick, &MainMenuHandler::Socialmediabutton},
        {"the exit dialog", &MainMenuHandler::ExitButtonClick, &MainMenuHandler::ExitDialog},
    };
    for (const auto& s : screens) {
        screen->SetDpi(s.dpi);
        screen->SetSize(s.size);
        const std::string shape = std::to_string(static_cast<int>(s.size.x)) + "x" +
                                  std::to_string(static_cast<int>(s.size.y)) + " at " +
                                  std::to_string(static_cast<int>(s.dpi)) + " dpi";
        for (const char* scene : {"MainMenu", "LevelSelection", "Shop"}) {
            ASSERT_TRUE(loader->LoadSceneNow(scene));
            Frames(90);  // the menus' pop-ins done
            EXPECT_EQ(TooSmall(s.dpi), "") << shape << ", " << scene;
        }
        // The shop's notice when the coins do not reach.
        GameObject* notice = Find("NoCoins");
        ASSERT_NE(notice, nullptr);
        notice->SetActive(true);
        Frames(2);
        EXPECT_EQ(TooSmall(s.dpi, notice), "") << shape << ", the shop's notice";
        // The loading screen, for the frames it shows before the level it loads takes over.
        ASSERT_TRUE(loader->LoadSceneNow("Loading"));
        Frames(1);
        EXPECT_EQ(TooSmall(s.dpi), "") << shape << ", the loading screen";

        for (const auto& panel : panels) {
            ASSERT_TRUE(loader->LoadSceneNow("MainMenu"));
            Frames(2);
            ASSERT_TRUE(MainMenuHandler::Instance);
            MainMenuHandler& menu = *MainMenuHandler::Instance;
            menu.OnLeaderboardReadyToShow();
            (menu.*panel.open)();
            Frames(120);
            const GameObject* top = panel.top ? (menu.*panel.top).Get() : nullptr;
            if (panel.top) ASSERT_TRUE(top && top->ActiveInHierarchy()) << panel.what;
            EXPECT_EQ(TooSmall(s.dpi, top), "") << shape << ", " << panel.what;
        }

        // A level's briefing with its OK button, its open button, the pause screen and both result
        // screens, each over the level on its own.
        GameManager::Instance->SelectedLevel = 1;
        ASSERT_TRUE(loader->LoadSceneNow("Gameplay"));
        Frames(2);
        ASSERT_TRUE(UiManager::Instance);
        UiManager& hub = *UiManager::Instance;
        GameObject* ok = Find("OkButton");
        ASSERT_NE(ok, nullptr);
        ok->SetActive(true);
        Frames(1);
        GameObject* briefing = Find("Briefing");
        EXPECT_EQ(TooSmall(s.dpi, briefing), "") << shape << ", the level's briefing";
        briefing->SetActive(false);
        hub.KidDialogue->SetActive(true);
        GameObject* open = Find("L1 OpenButton");
        ASSERT_NE(open, nullptr);
        open->SetActive(true);
        Frames(1);
        EXPECT_EQ(TooSmall(s.dpi, open), "") << shape << ", the level in play with its open button and the kid's words";
        EXPECT_EQ(Overlapping(*open), "") << shape << ", the open button";
        open->SetActive(false);
        hub.KidDialogue->SetActive(false);
        for (GameObject* screen : {hub.PauseScreen.Get(), hub.LevelCompleteScreen.Get(), hub.LevelFailedScreen.Get()}) {
            ASSERT_NE(screen, nullptr);
            screen->SetActive(true);
            Frames(90);  // the buttons fill in
            EXPECT_EQ(TooSmall(s.dpi, screen), "") << shape << ", " << screen->name;
            screen->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace hh::test
