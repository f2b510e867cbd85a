#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/core/UiManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameplayFixture.h"

namespace hh::test {
namespace {

// The menu scenes and the level's own screens measured in dp at the screen's density: every button
// a finger can press at least 48 dp on its short side, every text at least 12 sp. On a desktop's 160
// dpi at every shape the game lays out for, and at a phone's 420 dpi on a phone's long landscape
// screen. (The on-screen controls are PhoneLayoutTest's, at 420 dpi on every shape.)
class MenuTouchTargetsTest : public GameplayFixture {
protected:
    MenuTouchTargetsTest() { screen = &engine->AddSystem<Screen>(); }

    // Everything shown now that is too small, one line each.
    std::string TooSmall(float dpi) const {
        std::string found;
        const glm::vec2 size = Screen::Size();
        for (GameObject* object : engine->ActiveScene().Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            const Button* button = object->GetComponent<Button>();
            if (button && button->interactable) {
                const Rect rect = object->GetComponent<RectTransform>()->ScreenRect();
                const float dp = std::min(rect.Size().x, rect.Size().y) * 160.0f / dpi;
                if (dp < 48.0f - 0.01f) found += "\n  button " + object->name + ": " + std::to_string(dp) + " dp";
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

    Screen* screen = nullptr;
};

TEST_F(MenuTouchTargetsTest, EveryButtonIs48DpAndEveryText12SpInEveryMenuSceneAndScreenOfALevel) {
    const struct {
        float dpi;
        glm::vec2 size;
    } screens[] = {{160, {1280, 720}}, {160, {720, 1280}}, {160, {2400, 1080}}, {420, {2400, 1080}}};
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
        // The main menu's settings panel, with its switches.
        ASSERT_TRUE(loader->LoadSceneNow("MainMenu"));
        Frames(2);
        ASSERT_TRUE(MainMenuHandler::Instance);
        MainMenuHandler::Instance->SettingBtn();
        Frames(90);
        EXPECT_EQ(TooSmall(s.dpi), "") << shape << ", the settings panel";

        // A level's briefing with its OK button, the pause screen and both result screens, each over
        // the level on its own.
        GameManager::Instance->SelectedLevel = 1;
        ASSERT_TRUE(loader->LoadSceneNow("Gameplay"));
        Frames(2);
        ASSERT_TRUE(UiManager::Instance);
        UiManager& hub = *UiManager::Instance;
        GameObject* ok = Find("OkButton");
        ASSERT_NE(ok, nullptr);
        ok->SetActive(true);
        Frames(1);
        EXPECT_EQ(TooSmall(s.dpi), "") << shape << ", the level's briefing";
        Find("Briefing")->SetActive(false);
        for (GameObject* screen : {hub.PauseScreen.Get(), hub.LevelCompleteScreen.Get(), hub.LevelFailedScreen.Get()}) {
            ASSERT_NE(screen, nullptr);
            screen->SetActive(true);
            Frames(90);  // the buttons fill in
            EXPECT_EQ(TooSmall(s.dpi), "") << shape << ", " << screen->name;
            screen->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace hh::test
