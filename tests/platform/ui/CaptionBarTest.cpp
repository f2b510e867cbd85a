/*
 * Checks where a caption bar puts its band and lines on phone and desktop screens. The fixture
 * builds a canvas with the bar on it. A test adds controls and sets the lines, then calls Place(),
 * which sets the screen's size and density, lays the controls out in dp and runs a frame. Controls
 * have no size until Place() has run, so measurements come after it. Results are read in screen
 * pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/CaptionBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "UiTestSupport.h"

namespace hh::test {
namespace {

// True when some vertical or horizontal line separates the two. Rectangles that merely share an
// edge count as apart.
bool Apart(const Rect& a, const Rect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Names the screen in failure messages, such as "720x1280".
std::string Shape(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

// Captions at the bottom of a 1920x1080 canvas, clear of on-screen controls pinned to the bottom
// corners the way the level's are: a joystick at the left, a column of buttons with their names
// beneath them at the right.
class CaptionBarTest : public EngineFixture {
protected:
    // The screen and the canvas are members declared further down, yet they are already built when
    // this body runs, so the bar can be put on the canvas here.
    CaptionBarTest() {
        GameObject& object = engine->CreateObject("Captions");
        object.transform.SetParent(&canvas.transform, false);
        object.AddComponent<RectTransform>();
        bar = &object.AddComponent<CaptionBar>();
    }

    // A square `dp` across, its centre `fromCornerDp` in from a bottom corner, in canvas units at
    // the screen's density (laid out again by Place() for each screen).
    struct Control {
        GameObject* object;
        glm::vec2 anchor;
        // Both distances are positive for either corner; Place() turns x around for the right-hand
        // one.
        glm::vec2 fromCornerDp;
        float dp;
    };
    // The control is registered with the bar at once but has no size yet. A named one also gets a
    // label as its child, which Place() lays out beneath it.
    void AddControl(glm::vec2 anchor, glm::vec2 fromCornerDp, float dp, bool named) {
        GameObject& object = MakeBox(canvas, "control", {0, 0}, {0, 0});
        if (named) {
            GameObject& label = MakeBox(object, "label", {0, 0}, {0, 0});
            label.AddComponent<Text>().text = "CROUCH";
        }
        controls.push_back({&object, anchor, fromCornerDp, dp});
        bar->keepClearOf.emplace_back(object.GetComponent<RectTransform>());
    }
    // Must run again for each screen, since the dp sizes below depend on its density and on the
    // canvas scale.
    void Place(glm::vec2 size, float dpi) {
        screen.SetSize(size);
        screen.SetDpi(dpi);
        // Pixels per dp, divided by pixels per canvas unit. At 420 dpi and a canvas scale of 1
        // that is 2.625, so a 56 dp button is 147 units across.
        const float unitsPerDp = dpi / 160.0f / RectLayout::Of(canvas, size).scale.x;
        for (const Control& c : controls) {
            auto* rect = c.object->GetComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = c.anchor;
            // Offsets from the right edge must be negative to lead into the screen; both corners
            // go upwards.
            const glm::vec2 inwards(c.anchor.x > 0.5f ? -1.0f : 1.0f, 1.0f);
            rect->anchoredPosition = c.fromCornerDp * inwards * unitsPerDp;
            rect->sizeDelta = glm::vec2(c.dp * unitsPerDp);
            if (c.object->transform.ChildCount() > 0) {
                auto* label = c.object->transform.GetChild(0).gameObject().GetComponent<RectTransform>();
                // The label hangs from the middle of the control's lower edge by its own top, 2 dp
                // below it. Being 17 dp high, it ends 19 dp under the control.
                label->anchorMin = label->anchorMax = {0.5f, 0.0f};
                label->pivot = {0.5f, 1.0f};
                label->anchoredPosition = {0, -2 * unitsPerDp};
                label->sizeDelta = glm::vec2(64, 17) * unitsPerDp;
            }
        }
        // The bar sees the new screen and controls in this frame.
        Frames(1);
    }
    Rect ScreenRectOf(const GameObject& object) const { return object.GetComponent<RectTransform>()->ScreenRect(); }
    // The control's rectangle grown to take in its direct children. A 56 dp button with its 64 dp
    // label gains 4 dp on both sides and 19 dp below.
    Rect WithChildren(const GameObject& object) const {
        Rect r = ScreenRectOf(object);
        for (int i = 0; i < object.transform.ChildCount(); ++i) {
            const Rect c = ScreenRectOf(object.transform.GetChild(i).gameObject());
            r = {glm::min(r.min, c.min), glm::max(r.max, c.max)};
        }
        return r;
    }
    // Font sizes are in canvas units, so the vertical canvas scale turns them into pixels.
    float TextPixels(const Text& text) const {
        return static_cast<float>(text.fontSize) * RectLayout::Of(text.gameObject(), Screen::Size()).scale.y;
    }

    Screen& screen = engine->AddSystem<Screen>();
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    CaptionBar* bar = nullptr;
    std::vector<Control> controls;
};

TEST_F(CaptionBarTest, LegibleOnPhonesAndClearOfTheControlsPortraitAndLandscape) {
    AddControl({0, 0}, {76, 100}, 120, false);  // the joystick
    AddControl({0, 0}, {76, 210}, 56, true);    // a button above it
    // At 720 pixels wide the screen is about 274 dp. The joystick reaches 136 dp from the left and
    // the names 84 dp from the right, which leaves some 54 dp between them, too little for the 170
    // dp asked for below. The band has to find room elsewhere.
    for (float up : {68.0f, 156.0f, 238.0f, 320.0f}) AddControl({1, 0}, {52, up}, 56, true);  // the right column
    bar->SetLines({"Zombie growling, left", "Footsteps, behind", "Door creaking open, somewhere ahead of you"});
    constexpr float kDpi = 420.0f;
    constexpr float kLeastText = 12.0f * kDpi / 160.0f;  // 31.5 px: 12 sp
    for (const glm::vec2 size : {glm::vec2(720, 1280), glm::vec2(2400, 1080), glm::vec2(1280, 720)}) {
        Place(size, kDpi);
        const std::string shape = Shape(size);
        const Rect band = bar->BandOnScreen();
        EXPECT_GT(band.Size().x, 170.0f * kDpi / 160.0f - 0.5f) << shape << ": at least 170 dp wide";
        EXPECT_GE(band.min.x, 0.0f) << shape;
        EXPECT_GE(band.min.y, 0.0f) << shape;
        EXPECT_LE(band.max.x, size.x) << shape;
        EXPECT_LE(band.max.y, size.y) << shape;
        EXPECT_LT(band.Center().y, size.y * 0.75f) << shape << ": in the lower part of the screen";
        // BandOnScreen() is what the bar reports; this is where its object really lies, and the
        // two must agree.
        const Rect drawn = ScreenRectOf(bar->gameObject());
        EXPECT_NEAR(drawn.min.x, band.min.x, 0.5f) << shape;
        EXPECT_NEAR(drawn.max.y, band.max.y, 0.5f) << shape;
        // The names count as part of the controls, so the band may not cover them either.
        for (const Control& c : controls) EXPECT_TRUE(Apart(band, WithChildren(*c.object))) << shape;
        const std::vector<const Text*> texts = bar->Texts();
        // The texts are indexed further down, so a wrong count has to stop the test here.
        ASSERT_EQ(texts.size(), 3u) << shape;
        for (const Text* text : texts) {
            EXPECT_GE(TextPixels(*text), 14.0f * kDpi / 160.0f - 0.01f) << shape << ": 14 sp";
            EXPECT_GE(TextPixels(*text), kLeastText) << shape;
            const Rect line = ScreenRectOf(text->gameObject());
            EXPECT_GE(line.min.x, band.min.x - 0.5f) << shape << " " << text->text;
            EXPECT_LE(line.max.x, band.max.x + 0.5f) << shape << " " << text->text;
            EXPECT_GE(line.min.y, band.min.y - 0.5f) << shape << " " << text->text;
            EXPECT_LE(line.max.y, band.max.y + 0.5f) << shape << " " << text->text;
            // Its letters (a mixed-case line averages 0.51 of the size a letter) fit on the rows it was given.
            const float rows = line.Size().y / (1.3f * TextPixels(*text));
            // A row takes 1.3 text sizes of height, and the rows' total width must hold the
            // letters at 0.52 of the size each. The 21 characters of "Zombie growling, left" at
            // 36.75 px need about 401 px.
            EXPECT_GE(rows * line.Size().x + 0.5f, 0.52f * TextPixels(*text) * static_cast<float>(text->text.size()))
                << shape << " " << text->text;
        }
        EXPECT_EQ(texts[0]->text, "Zombie growling, left") << "oldest at the top";
        // The first line is higher on the screen, which means a larger y.
        EXPECT_GT(ScreenRectOf(texts[0]->gameObject()).min.y, ScreenRectOf(texts[1]->gameObject()).min.y);
    }
}

TEST_F(CaptionBarTest, WithNothingInTheWayItSitsCentredAtTheBottom) {
    AddControl({0, 0}, {76, 100}, 120, false);
    // The control stays on the bar's list; being hidden is what must stop it from pushing the band
    // aside.
    controls[0].object->SetActive(false);  // the touch controls hidden: keyboard and mouse
    bar->SetLines({"Thunder"});
    Place({2400, 1080}, 420.0f);
    const Rect band = bar->BandOnScreen();
    // 8 dp at 420 dpi is 21 px.
    EXPECT_NEAR(band.min.y, 8.0f * 420.0f / 160.0f, 0.5f) << "8 dp above the edge";
    EXPECT_NEAR(band.Center().x, 1200.0f, 0.5f);
    EXPECT_LT(band.Size().x, 400.0f) << "as wide as its text needs";

    // A desktop at 160 dpi: the text keeps its share of the canvas rather than shrinking to 14 px.
    Place({1280, 720}, 160.0f);
    ASSERT_EQ(bar->Texts().size(), 1u);
    // 30 canvas units of a 1080 high reference are 20 px on this screen, more than the 14 px that
    // 14 sp would give at 160 dpi.
    EXPECT_GE(TextPixels(*bar->Texts()[0]), 30.0f * 720.0f / 1080.0f - 0.01f);
}

TEST_F(CaptionBarTest, NoLinesNoBand) {
    bar->SetLines({"Thunder", "Footsteps, left"});
    Place({1280, 720}, 160.0f);
    ASSERT_EQ(bar->Texts().size(), 2u);
    // The line that stays was second before, so the remaining text must take the new content and
    // not keep "Thunder".
    bar->SetLines({"Footsteps, left"});
    Frames(1);
    EXPECT_EQ(bar->Texts().size(), 1u);
    EXPECT_EQ(bar->Texts()[0]->text, "Footsteps, left");
    bar->SetLines({});
    Frames(1);
    EXPECT_TRUE(bar->Texts().empty());
    EXPECT_EQ(bar->BandOnScreen().Size(), glm::vec2(0.0f));
    EXPECT_FALSE(bar->GetComponent<Image>()->Enabled()) << "the dark band hides with its lines";
    int shownTexts = 0;
    // Searches the scene itself, because a text object left visible after Texts() has dropped it
    // would not show in the checks above.
    for (GameObject* object : engine->ActiveScene().Objects())
        if (object->GetComponent<Text>() && object->ActiveInHierarchy() && object->name.starts_with("Captions")) ++shownTexts;
    EXPECT_EQ(shownTexts, 0);
}

}  // namespace
}  // namespace hh::test
