/*
 * Lays out a level's touch controls and sound captions at phone sizes and checks them in screen
 * pixels for size, legibility and overlap. The fixture turns the touch controls on before a level
 * loads, and Targets then measures what the scene holds. Density and size are set on the Screen
 * first, and frames must run after each change before a rectangle is read. Two of the tests load
 * the level afresh for each size, while the turning test resizes a level already running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/UiManager.h"
#include "game/hud/SoundCaptionsHud.h"
#include "platform/core/Screen.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CaptionBar.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameplayFixture.h"

namespace hh::test {
namespace {

// The level's on-screen controls, and the pause button that stands with them, on phone screens at
// a phone's density: every one at least 48 dp across, its name at least 12 sp and wide enough for
// its letters, all on the screen and none over another.
class PhoneLayoutTest : public GameplayFixture {
protected:
    PhoneLayoutTest() {
        screen = &engine->AddSystem<Screen>();
        // The setting and the feeder are in place before a test loads its level, so that the level
        // comes up with its touch controls.
        Settings::SetInt("ShowTouchControls", 1);
        input->AddFeeder(std::make_unique<OnScreenControls>(InputDevice::Touch));
    }

    struct Target {
        std::string name;
        Rect rect;      // the control and its name beneath it
        // Taken from the control alone, in pixels.
        float shortSide = 0.0f;
        // Stays null for a control with no Text among its direct children.
        const Text* label = nullptr;
        float labelPixels = 0.0f;
        // Width of the name's rectangle, not of the drawn letters. "CROUCH" at 31.5 px needs 0.8 *
        // 6 * 31.5 = 151.2 px.
        float labelWidth = 0.0f;
    };

    // Measures the controls as they stand now, hidden ones included, since nothing here asks
    // whether an object is shown. A caller that cares must filter the result itself.
    std::vector<Target> Targets() const {
        std::vector<Target> targets;
        const auto add = [&](const GameObject& object) {
            Target target;
            target.name = object.name;
            const Rect rect = object.GetComponent<RectTransform>()->ScreenRect();
            target.rect = rect;
            // Worked out before the name widens the rectangle, so a name can't make a small
            // control pass: one of 140 by 100 px with a 40 px line beneath covers 140 by 140, yet
            // its short side stays 100.
            target.shortSide = std::min(rect.Size().x, rect.Size().y);
            for (int i = 0; i < object.transform.ChildCount(); ++i) {
                const GameObject& child = object.transform.GetChild(i).gameObject();
                const Text* text = child.GetComponent<Text>();
                if (!text) continue;
                const Rect line = child.GetComponent<RectTransform>()->ScreenRect();
                target.label = text;
                // The font size is in the canvas's units, and the layout's vertical scale turns it
                // into pixels: size 21 at a scale of 1.5 gives 31.5 px.
                target.labelPixels = static_cast<float>(text->fontSize) * RectLayout::Of(child, Screen::Size()).scale.y;
                target.labelWidth = line.Size().x;
                // The union of control and name is what the bounds and overlap checks use, so a
                // name running off the screen or under a neighbour fails too.
                target.rect.min = glm::min(target.rect.min, line.min);
                target.rect.max = glm::max(target.rect.max, line.max);
            }
            targets.push_back(target);
        };
        for (GameObject* object : engine->ActiveScene().Objects()) {
            if (object->GetComponent<VirtualJoystick>()) add(*object);
            // The controls' own pause button is hidden for good: the hub's stands in its place.
            if (const VirtualButton* button = object->GetComponent<VirtualButton>(); button && button->button != "Pause")
                add(*object);
            // This one is matched by its object name, as the button filter above passes over the
            // controls' own "Pause".
            if (object->name == "PauseButton") add(*object);
        }
        return targets;
    }

    Screen* screen = nullptr;
};

TEST_F(PhoneLayoutTest, EveryControlIsAtLeast48DpWithALegibleNameAtPhoneDensities) {
    constexpr float kDpi = 420.0f;
    constexpr float kMinTarget = 48.0f * kDpi / 160.0f;  // 126 px
    constexpr float kMinText = 12.0f * kDpi / 160.0f;    // 31.5 px
    // A small phone on its side and upright, then a long one on its side. The density stays the
    // same, so the small screens have the least room for the same 126 px controls.
    const glm::vec2 sizes[] = {{1280, 720}, {720, 1280}, {2400, 1080}};
    screen->SetDpi(kDpi);
    for (const glm::vec2 size : sizes) {
        screen->SetSize(size);
        LoadLevel(1);
        if (UiManager::Instance) UiManager::Instance->showFireButton();  // laid out whether shown or not
        Frames(2);
        const std::string shape = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        const std::vector<Target> targets = Targets();
        // An exact count keeps the checks below from passing on a control that was never found.
        ASSERT_EQ(targets.size(), 8u) << shape << ": the joystick, six buttons and the pause button";
        for (const Target& t : targets) {
            const std::string what = shape + " " + t.name;
            // The hundredth of a pixel allows for rounding in the scaled layout.
            EXPECT_GE(t.shortSide, kMinTarget - 0.01f) << what;
            EXPECT_GE(t.rect.min.x, 0.0f) << what;
            EXPECT_GE(t.rect.min.y, 0.0f) << what;
            EXPECT_LE(t.rect.max.x, size.x) << what;
            EXPECT_LE(t.rect.max.y, size.y) << what;
            // The joystick needs no name, so it is held to size and bounds alone.
            if (t.name == "MoveJoystick") continue;
            ASSERT_NE(t.label, nullptr) << what;
            EXPECT_GE(t.labelPixels, kMinText) << what;
            // Capitals of the game's typeface are under 0.8 of the font's size wide: the name fits on
            // one line ("CROUCH" never wraps to "CROUC" / "H").
            EXPECT_GE(t.labelWidth, 0.8f * static_cast<float>(t.label->text.size()) * t.labelPixels) << what;
        }
        // Each pair is compared once: 8 targets make 28 pairs.
        for (std::size_t i = 0; i < targets.size(); ++i)
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const Rect& a = targets[i].rect;
                const Rect& b = targets[j].rect;
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart.
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << shape << ": " << targets[i].name << " lies over " << targets[j].name;
            }
    }
}

TEST_F(PhoneLayoutTest, TurningThePhoneRearrangesTheControls) {
    screen->SetDpi(420.0f);
    screen->SetSize({2400, 1080});
    LoadLevel(1);
    Frames(2);
    const auto centre = [this](const std::string& name) { return Find(name)->GetComponent<RectTransform>()->ScreenRect().Center(); };
    const glm::vec2 fireWide = centre("Touch Fire1");
    const glm::vec2 jumpWide = centre("Touch Jump");
    EXPECT_LT(jumpWide.x, fireWide.x) << "landscape: JUMP beside FIRE";
    // The level is not loaded again, so the controls have to follow the new size by themselves.
    screen->SetSize({1080, 2400});
    Frames(2);
    const glm::vec2 fireTall = centre("Touch Fire1");
    const glm::vec2 jumpTall = centre("Touch Jump");
    // Screen y grows upwards, so the higher button has the larger y.
    EXPECT_GT(jumpTall.y, fireTall.y + 100.0f) << "portrait: JUMP above FIRE";
    EXPECT_NEAR(jumpTall.x, fireTall.x, 60.0f);
    // A place kept from the 2400 px wide layout could lie beyond the new right edge at 1080.
    EXPECT_LT(fireTall.x, 1080.0f) << "on the new screen";
}

// The captions' band among the controls: at 420 dpi, upright and on its side, its text at 12 sp and
// more and over none of the controls or their names, nor over the crosshair and the use prompt.
TEST_F(PhoneLayoutTest, CaptionsAreLegibleAndClearOfTheControls) {
    constexpr float kDpi = 420.0f;
    constexpr float kMinText = 12.0f * kDpi / 160.0f;
    screen->SetDpi(kDpi);
    for (const glm::vec2 size : {glm::vec2(720, 1280), glm::vec2(2400, 1080), glm::vec2(1280, 720)}) {
        screen->SetSize(size);
        LoadLevel(1);
        if (UiManager::Instance) UiManager::Instance->showFireButton();
        GameObject* captions = Find("SoundCaptions");
        ASSERT_NE(captions, nullptr);
        // Left enabled, the HUD could replace the lines set here with its own.
        captions->GetComponent<SoundCaptionsHud>()->SetEnabled(false);  // the lines below, whatever is heard
        CaptionBar& bar = *captions->GetComponent<CaptionBar>();
        bar.SetLines({"Zombie growling, behind", "Door creaking open, left", "Thunder"});
        Frames(2);
        const std::string shape = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        const Rect band = bar.BandOnScreen();
        EXPECT_GE(band.min.x, 0.0f) << shape;
        EXPECT_GE(band.min.y, 0.0f) << shape;
        EXPECT_LE(band.max.x, size.x) << shape;
        // No separate check is made of the top edge; on the 1280 px tall screen the band's centre
        // must lie below 960.
        EXPECT_LT(band.Center().y, size.y * 0.75f) << shape << ": in the lower part of the screen";
        std::vector<Target> keepClear = Targets();
        for (const char* name : {"Crosshair", "UsePrompt"}) {
            const GameObject* object = Find(name);
            ASSERT_NE(object, nullptr) << name;
            // The other fields keep their defaults, as only the name and the rectangle are read
            // below.
            keepClear.push_back({.name = name, .rect = object->GetComponent<RectTransform>()->ScreenRect()});
        }
        for (const Target& t : keepClear) {
            // Something hidden can't be covered, but FIRE comes and goes during play, so its place
            // must stay free even while it is not shown.
            if (!IsShown(t.name) && t.name != "Touch Fire1") continue;
            const bool apart = band.max.x <= t.rect.min.x || t.rect.max.x <= band.min.x || band.max.y <= t.rect.min.y ||
                               t.rect.max.y <= band.min.y;
            EXPECT_TRUE(apart) << shape << ": the captions lie over " << t.name;
        }
        const std::vector<const Text*> texts = bar.Texts();
        ASSERT_EQ(texts.size(), 3u) << shape;
        // The same conversion as in Targets: at 420 dpi each line must come to at least 31.5 px.
        for (const Text* text : texts)
            EXPECT_GE(static_cast<float>(text->fontSize) * RectLayout::Of(text->gameObject(), size).scale.y, kMinText)
                << shape << " " << text->text;
    }
}

}  // namespace
}  // namespace hh::test
