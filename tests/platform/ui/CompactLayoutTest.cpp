#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CompactLayout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "UiTestSupport.h"

namespace hh::test {
namespace {

// A 1920x1080 canvas whose smallest button is 130 units, with a second layout for small screens: a
// button with its label, and a picture that the small screens leave out.
class CompactLayoutTest : public EngineFixture {
protected:
    CompactLayoutTest() {
        screen = &engine->AddSystem<Screen>();
        layout = &canvasObject.AddComponent<CompactLayout>();
        button = &MakeBox(canvasObject, "Button", {960, 540}, {130, 130});
        label = &engine->CreateObject("Label").AddComponent<Text>();
        label->gameObject().transform.SetParent(&button->transform, false);
        label->fontSize = 32;
        picture = &MakeBox(canvasObject, "Picture", {300, 300}, {400, 200});
        CompactPlace landscape = CompactPlace::At({0.5f, 0.5f}, {-100, 0}, {64, 48}, 16);
        CompactPlace portrait = CompactPlace::At({0.5f, 1.0f}, {0, -40}, {200, 48}, 14);
        layout->Place(*button->GetComponent<RectTransform>(), landscape, portrait);
        layout->Place(*picture->GetComponent<RectTransform>(), CompactPlace::Hidden());
    }

    void Show(glm::vec2 size, float dpi) {
        screen->SetSize(size);
        screen->SetDpi(dpi);
        Frames(1);
    }
    Rect ButtonRect() const { return button->GetComponent<RectTransform>()->ScreenRect(); }
    float LabelSp(float dpi) const {
        return static_cast<float>(label->fontSize) * RectLayout::Of(label->gameObject(), Screen::Size()).scale.y * 160.0f / dpi;
    }

    GameObject& canvasObject = MakeCanvas(*engine, "Canvas");
    Screen* screen = nullptr;
    CompactLayout* layout = nullptr;
    GameObject* button = nullptr;
    Text* label = nullptr;
    GameObject* picture = nullptr;
};

TEST_F(CompactLayoutTest, TheScreenSizeInDpChoosesTheLayoutAndABigScreenGetsItsOwnBackAsBuilt) {
    const struct {
        const char* what;
        glm::vec2 size;
        float dpi;
        bool compact;
        Rect button;  // in screen pixels
        float labelSp;
    } cases[] = {
        // Fitted, the 130-unit button is 86.7 dp on a desktop's 1280x720 and 49.5 dp on a phone's
        // 2400x1080 (914 x 411 dp): each keeps its own layout.
        {"1280x720 at 160 dpi", {1280, 720}, 160, false, {{596.67f, 316.67f}, {683.33f, 403.33f}}, 21.33f},
        {"2400x1080 at 420 dpi", {2400, 1080}, 420, false, {{895, 475}, {1025, 605}}, 12.19f},
        // 488 x 274 dp: 33 dp fitted, so the compact place, 2.625 pixels a dp: 64 x 48 dp, 100 dp
        // left of the centre, its label 16 sp (whole canvas units, rounded up).
        {"1280x720 at 420 dpi", {1280, 720}, 420, true, {{293.5f, 297}, {461.5f, 423}}, 16.0f},
        // 274 x 488 dp, upright: the portrait place, 40 dp under the top edge.
        {"720x1280 at 420 dpi", {720, 1280}, 420, true, {{97.5f, 1112}, {622.5f, 1238}}, 14.0f},
        {"1280x720 at 160 dpi again", {1280, 720}, 160, false, {{596.67f, 316.67f}, {683.33f, 403.33f}}, 21.33f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.size, c.dpi);
        EXPECT_EQ(layout->Compact(), c.compact);
        const Rect rect = ButtonRect();
        EXPECT_NEAR(rect.min.x, c.button.min.x, 0.05f);
        EXPECT_NEAR(rect.min.y, c.button.min.y, 0.05f);
        EXPECT_NEAR(rect.max.x, c.button.max.x, 0.05f);
        EXPECT_NEAR(rect.max.y, c.button.max.y, 0.05f);
        EXPECT_GE(LabelSp(c.dpi), c.labelSp - 0.01f);
        EXPECT_LT(LabelSp(c.dpi), c.labelSp + 0.35f);
        EXPECT_EQ(picture->transform.LocalScale().x, c.compact ? 0.0f : 1.0f);
    }
    // Back on a big screen, every field is what the builder set.
    const RectTransform& rect = *button->GetComponent<RectTransform>();
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.0f));
    EXPECT_EQ(rect.pivot, glm::vec2(0.5f));
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(960, 540));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(130, 130));
    EXPECT_EQ(label->fontSize, 32);
}

// A part of the canvas with smaller targets of its own (keys of 100 units) goes compact where those
// would come out under 48 dp, while the rest of the canvas keeps its layout.
TEST_F(CompactLayoutTest, APartWithSmallerTargetsGoesCompactOnItsOwn) {
    GameObject& panel = MakeBox(canvasObject, "Panel", {960, 540}, {1500, 800});
    auto& keys = panel.AddComponent<CompactLayout>();
    keys.smallestTargetUnits = 100;
    GameObject& key = MakeBox(panel, "Key", {100, 100}, {110, 100});
    keys.Place(*key.GetComponent<RectTransform>(), CompactPlace::At({0.5f, 0.5f}, {0, 0}, {48, 48}));
    // 720x1280 at 160 dpi: 0.375 pixels a unit, so 130 units are 48.75 dp and 100 units 37.5 dp.
    Show({720, 1280}, 160);
    EXPECT_FALSE(layout->Compact());
    EXPECT_TRUE(keys.Compact());
    EXPECT_NEAR(key.GetComponent<RectTransform>()->ScreenRect().Size().y, 48.0f, 0.01f);
    Show({1280, 720}, 160);
    EXPECT_FALSE(keys.Compact());
    EXPECT_EQ(key.GetComponent<RectTransform>()->sizeDelta, glm::vec2(110, 100));
}

}  // namespace
}  // namespace hh::test
