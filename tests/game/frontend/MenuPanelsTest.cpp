/*
 * Checks the tutorial, the settings and info panels and the quit dialog by calling their handlers
 * and reading scales, visibility and log lines. Objects that pop in start at zero scale, and each
 * handler gets a frame to start before a test uses it. Two clocks matter: closing the tutorial
 * follows game time and halts in a pause, while the settings buttons keep moving. Several checks
 * reopen a panel, since a closed one must not keep a tiny scale or an unfinished close.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/ExitPanel.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/TutorialPannelHandler.h"
#include "platform/input/Key.h"

namespace hh::test {
namespace {

class MenuPanelsTest : public FrontendFixture {
protected:
    float Scale(const Ref<GameObject>& object) const { return object->transform.LocalScale().x; }
    // Returns the newest n messages, oldest first, or all of them if there are fewer.
    std::vector<std::string> LastLines(std::size_t n) const {
        const std::vector<LogRecord> records = log.Records();
        std::vector<std::string> lines;
        // The size is compared before subtracting because it is unsigned and would wrap below
        // zero. With 5 records and n = 2 the loop takes indexes 3 and 4.
        for (std::size_t i = records.size() > n ? records.size() - n : 0; i < records.size(); ++i)
            lines.push_back(records[i].message);
        return lines;
    }
};

// ---- tutorial ----------------------------------------------------------------------------------

class TutorialTest : public MenuPanelsTest {
protected:
    TutorialTest() {
        panel = &Object("TutorialPannel");
        container = &Object("Container", panel);
        GameObject& screens = Object("TutorialScreens", container);
        // Only page 0 starts shown, matching a tutorial that has just been opened.
        for (int i = 0; i < 5; ++i) pages.emplace_back(Object("Page " + std::to_string(i), &screens, i == 0));
        handler = &panel->AddComponent<TutorialPannelHandler>();
        handler->TutorialPannel = *panel;
        handler->TutorialScreens = screens;
        Frames(1);
    }
    // Gives -1 for no page and -2 for several. Neither equals a real page number, so both fail a
    // comparison with the expected page.
    int ShownPage() const {
        int shown = -1;
        for (int i = 0; i < 5; ++i)
            if (pages[i]->ActiveSelf()) {
                if (shown != -1) return -2;  // more than one
                shown = i;
            }
        return shown;
    }

    GameObject* panel = nullptr;
    GameObject* container = nullptr;
    std::vector<Ref<GameObject>> pages;
    TutorialPannelHandler* handler = nullptr;
};

TEST_F(TutorialTest, TheRightButtonPagesThroughFiveAndWrapsToTheFirst) {
    // Each press logs a message and then the new page number. The press that wraps from 4 to 0 has
    // a message of its own, and the sixth shows that paging carries on normally after it.
    const struct {
        int page;
        std::vector<std::string> lines;
    } presses[] = {
        {1, {"Tutorial check if condition1", "1"}},
        {2, {"Tutorial check if condition2", "2"}},
        {3, {"Tutorial check if condition3", "3"}},
        {4, {"Tutorial check if condition4", "4"}},
        {0, {"ksdgfjksdfgsjkfgk", "0"}},
        {1, {"Tutorial check if condition1", "1"}},
    };
    for (const auto& press : presses) {
        handler->TutorialScreenRightBtnClick();
        EXPECT_EQ(ShownPage(), press.page);
        EXPECT_EQ(handler->Page(), press.page);
        EXPECT_EQ(LastLines(2), press.lines);
    }
}

TEST_F(TutorialTest, TheLeftButtonAlsoPagesForwardButStopsOnTheLastPage) {
    handler->TutorialScreenLeftBtnClick();
    EXPECT_EQ(ShownPage(), 1);
    // The last line is the message itself: unlike the right button, this one logs no page number
    // after it.
    EXPECT_EQ(LastLines(1), std::vector<std::string>{"Tutorial check if condition1"});
    // From page 1, three presses reach page 4, the last.
    for (int i = 0; i < 3; ++i) handler->TutorialScreenLeftBtnClick();
    EXPECT_EQ(ShownPage(), 4);
    log.Clear();
    handler->TutorialScreenLeftBtnClick();
    EXPECT_EQ(ShownPage(), 4) << "there is no page after the last";
    EXPECT_EQ(handler->Page(), 4);
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(TutorialTest, ClosingShowsPageZeroShrinksTheContainerAndThenHidesThePanel) {
    // Moves to page 3 first, so that page 0 after closing is a real reset.
    for (int i = 0; i < 3; ++i) handler->TutorialScreenRightBtnClick();
    handler->TutorialCloseBtnClick();
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_EQ(handler->Page(), 0);
    // Halfway through, the container is shrinking but the panel is still on. Hiding it earlier
    // would cut the animation short.
    GameSeconds(0.2);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_LT(container->transform.LocalScale().x, 1.0f);
    GameSeconds(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(container->transform.LocalScale().x, 0.0f, 1e-4f);

    panel->SetActive(true);  // the menu's tutorial button
    // The close left the container at scale 0, so without a reset the panel would be active but
    // show nothing.
    EXPECT_FLOAT_EQ(container->transform.LocalScale().x, 1.0f) << "a reopened tutorial is visible";
    EXPECT_EQ(ShownPage(), 0);
}

TEST_F(TutorialTest, ReopeningWhileTheCloseRunsKeepsThePanelOpen) {
    handler->TutorialCloseBtnClick();
    GameSeconds(0.1);
    // Switching the panel off and on must drop the close that is under way. Otherwise it would
    // hide the reopened panel, and 0.5 s is more than that close would still need.
    panel->SetActive(false);
    panel->SetActive(true);
    GameSeconds(0.5);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(container->transform.LocalScale().x, 1.0f);
}

TEST_F(TutorialTest, ThePauseStopsTheClosingShrink) {
    handler->TutorialCloseBtnClick();
    engine->SetTimeScale(0.0);
    Frames(60);
    EXPECT_TRUE(panel->ActiveSelf());
    // Still exactly 1, so not even the first step of the shrink was taken during the 60 frames.
    EXPECT_FLOAT_EQ(container->transform.LocalScale().x, 1.0f);
    engine->SetTimeScale(1.0);
    GameSeconds(0.4);
    EXPECT_FALSE(panel->ActiveSelf());
}

// ---- settings and info -------------------------------------------------------------------------

class SettingPanelTest : public MenuPanelsTest {
protected:
    SettingPanelTest() {
        GameObject& panel = Object("SettingPanel");
        handler = &panel.AddComponent<SettingPannelHandler>();
        // Listed in the order in which they pop in. Zero scale is where the pop-in begins.
        for (Ref<GameObject>* slot : {&handler->music, &handler->sound, &handler->info, &handler->back}) {
            *slot = Object("Button", &panel);
            (*slot)->transform.SetLocalScale(glm::vec3(0.0f));
        }
        handler->Logo = Object("Logo", nullptr, false);
        handler->SettingPanel = panel;
        Frames(1);
    }
    SettingPannelHandler* handler = nullptr;
};

TEST_F(SettingPanelTest, ButtonsPopInOneAfterAnotherAQuarterSecondEach) {
    handler->OnSettingPannelOpen();
    EXPECT_TRUE(log.Contains("HELLOOO"));
    // The buttons take turns of 0.25 s: music until 0.25, sound until 0.5, info until 0.75 and
    // back until 1.0. The checks fall at 0.15 s, in the middle of music, at 0.4 s, in the middle
    // of sound, and at 1.05 s, after the last.
    GameSeconds(0.15);
    EXPECT_GT(Scale(handler->music), 0.0f);
    EXPECT_FLOAT_EQ(Scale(handler->sound), 0.0f);
    GameSeconds(0.25);
    EXPECT_FLOAT_EQ(Scale(handler->music), 1.0f);
    EXPECT_GT(Scale(handler->sound), 0.0f);
    EXPECT_FLOAT_EQ(Scale(handler->back), 0.0f);
    GameSeconds(0.65);
    for (const Ref<GameObject>& b : {handler->music, handler->sound, handler->info, handler->back})
        EXPECT_FLOAT_EQ(Scale(b), 1.0f);
}

TEST_F(SettingPanelTest, OpenedTwiceTheSwitchesPopInAgainButInfoAndBackStayPut) {
    handler->OnSettingPannelOpen();
    GameSeconds(1.1);
    handler->OnSettingPannelClose();
    EXPECT_FALSE(handler->SettingPanel->ActiveSelf());
    EXPECT_TRUE(handler->Logo->ActiveSelf());
    // The shrink has to finish although the panel, which holds the handler, is already inactive.
    GameSeconds(0.15);
    EXPECT_FLOAT_EQ(Scale(handler->music), 0.0f);
    EXPECT_FLOAT_EQ(Scale(handler->sound), 0.0f);
    EXPECT_FLOAT_EQ(Scale(handler->info), 1.0f);
    EXPECT_FLOAT_EQ(Scale(handler->back), 1.0f);

    handler->SettingPanel->SetActive(true);
    handler->OnSettingPannelOpen();
    // Music is growing again from 0, while info and back kept their full size from the first
    // opening.
    GameSeconds(0.1);
    EXPECT_GT(Scale(handler->music), 0.0f);
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(Scale(handler->sound), 1.0f);
}

TEST_F(SettingPanelTest, ThePauseDoesNotStopThePopInOrTheShrink) {
    engine->SetTimeScale(0.0);
    handler->OnSettingPannelOpen();
    // Counted in frames because game time stands still. 70 frames are about 1.17 s, past the full
    // second of pop-ins, and 10 frames cover the short shrink.
    Frames(70);
    for (const Ref<GameObject>& b : {handler->music, handler->sound, handler->info, handler->back})
        EXPECT_FLOAT_EQ(Scale(b), 1.0f);
    handler->OnSettingPannelClose();
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(handler->music), 0.0f);
}

TEST_F(MenuPanelsTest, TheInfoPanelPopsItsLinksInAndClosesBackToTheLogo) {
    GameObject& panel = Object("InfoPannel");
    auto& info = panel.AddComponent<InfoPannelHandler>();
    for (Ref<GameObject>* slot : {&info.fb, &info.twitter, &info.youtube, &info.back}) {
        *slot = Object("Link", &panel);
        (*slot)->transform.SetLocalScale(glm::vec3(0.0f));
    }
    GameObject& logo = Object("Logo", nullptr, false);
    // This panel refers to the logo through its Image, so the test checks the object that carries
    // it.
    info.Logo = logo.AddComponent<Image>();
    info.InfoPannel = panel;
    info.SettingPanel = Object("SettingPanel");
    Frames(1);
    info.OnInfoPannelOpen();
    EXPECT_TRUE(log.Contains("HELLOOO"));
    // Four links at 0.25 s each need one second, plus a little room.
    GameSeconds(1.05);
    EXPECT_FLOAT_EQ(Scale(info.back), 1.0f);
    info.OnInfoPannelClose();
    EXPECT_TRUE(logo.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
    // Closing the info panel also closes the settings panel, so the menu returns straight to the
    // logo.
    EXPECT_FALSE(info.SettingPanel->ActiveSelf());
    GameSeconds(0.15);
    EXPECT_FLOAT_EQ(Scale(info.youtube), 0.0f);
    EXPECT_FLOAT_EQ(Scale(info.back), 1.0f);
}

// ---- the back key ------------------------------------------------------------------------------

TEST_F(MenuPanelsTest, TheBackKeyOpensTheQuitDialogAndTheNextPressClosesIt) {
    auto& exit = Object("ExitPanel").AddComponent<ExitPanel>();
    exit.exitDialog = Object("ExitDialog", nullptr, false);
    exit.logo = Object("Logo");
    exit.infoPanel = Object("InfoPannel");
    exit.settingPanel = Object("SettingPanel");
    Frames(1);
    // Gives each tap two frames to be taken in before the dialog is read.
    const auto back = [&] {
        input->TapKey(Key::Escape);
        Frames(2);
    };
    const auto dialogShown = [&] { return exit.exitDialog->ActiveSelf(); };

    back();
    EXPECT_TRUE(dialogShown()) << "the first press asks";
    EXPECT_FALSE(exit.logo->ActiveSelf());
    EXPECT_FALSE(exit.infoPanel->ActiveSelf());
    EXPECT_FALSE(exit.settingPanel->ActiveSelf());
    back();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(exit.logo->ActiveSelf());
    back();
    EXPECT_TRUE(dialogShown());
    // No closes the dialog without the key. If the key's handling still took the dialog for open,
    // the next press would close it again instead of opening it.
    exit.No();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(exit.logo->ActiveSelf());
    back();
    EXPECT_TRUE(dialogShown()) << "the press after No still opens the dialog";
    exit.Yes();
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace hh::test
