/*
 * Checks the pixel rectangles that RectTransform::ScreenRect works out from anchors, pivot,
 * position and size under a scaling canvas. The Anchoring constants describe elements in canvas
 * units, Place builds one under a parent, and ExpectRect compares the result corner by corner. No
 * frame is stepped between a change and its check, so ScreenRect has to answer for the state as it
 * stands at the call. Most checks pass the screen size in; the last test leaves it to the engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "UiTestSupport.h"

namespace hh::test {
namespace {

// The tolerance of a hundredth of a pixel takes in float rounding and expected values cut to three
// decimals, such as 459.259.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, min.y, 0.01f);
    EXPECT_NEAR(actual.max.x, max.x, 0.01f);
    EXPECT_NEAR(actual.max.y, max.y, 0.01f);
}

// The anchors are fractions of the parent, from 0 at the left or bottom to 1 at the right or top,
// and the pivot is a fraction of the element itself. The size is added to the span between the
// anchors, so it is the whole size only where the two anchors meet. Initialisers rely on this
// field order.
struct Anchoring {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

const Anchoring kBottomLeft{{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}};
// The element's own top-right corner sits 20 left of and 30 below the parent's: on 1920x1080 that
// is (1900, 1050), and the size takes the other corner to (1700, 950).
const Anchoring kTopRight{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
const Anchoring kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};
// A size of -40 about a central pivot takes 20 off each side: 1920 - 40 = 1880 wide, from 20 to
// 1900.
const Anchoring kStretchInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
// Stretched in x, where 0 adds nothing to the parent's width, but a fixed 120 high in y, where the
// anchors meet.
const Anchoring kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}};

class RectLayoutTest : public EngineFixture {
protected:
    RectTransform& Place(GameObject& parent, const Anchoring& a) {
        GameObject& object = engine->CreateObject("element");
        object.transform.SetParent(&parent.transform, false);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = a.anchorMin;
        rect.anchorMax = a.anchorMax;
        rect.pivot = a.pivot;
        rect.anchoredPosition = a.position;
        rect.sizeDelta = a.size;
        return rect;
    }

    // Has to be declared before `canvas`, which is initialised from it; members are initialised in
    // declaration order.
    GameObject& canvasObject = MakeCanvas(*engine, "Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
};

TEST_F(RectLayoutTest, AnchorsHoldTheirCornerOrStretchOnEveryScreenShape) {
    struct Case {
        const char* name;
        // Only a reference, so it must name something that outlives the table, as the constants
        // above do.
        const Anchoring& anchoring;
        CanvasScaling scaling;
        glm::vec2 screen, min, max;
    };
    // 720x1280 fits by its width (0.375 pixels a unit); 2400x1080 by its height (1 a unit, the
    // extra width going to the canvas); match-height on 720x1280 is 1280/1080 a unit, 607.5 units wide.
    const Case cases[] = {
        {"bottom-left 1920x1080", kBottomLeft, CanvasScaling::Fit, {1920, 1080}, {20, 30}, {220, 130}},
        {"bottom-left 720x1280", kBottomLeft, CanvasScaling::Fit, {720, 1280}, {7.5f, 11.25f}, {82.5f, 48.75f}},
        {"bottom-left 2400x1080", kBottomLeft, CanvasScaling::Fit, {2400, 1080}, {20, 30}, {220, 130}},
        {"top-right 1920x1080", kTopRight, CanvasScaling::Fit, {1920, 1080}, {1700, 950}, {1900, 1050}},
        {"top-right 720x1280", kTopRight, CanvasScaling::Fit, {720, 1280}, {637.5f, 1231.25f}, {712.5f, 1268.75f}},
        {"top-right 2400x1080", kTopRight, CanvasScaling::Fit, {2400, 1080}, {2180, 950}, {2380, 1050}},
        {"top-right 720x1280 match height", kTopRight, CanvasScaling::MatchHeight, {720, 1280}, {459.259f, 1125.926f},
         {696.296f, 1244.444f}},
        {"centre 1920x1080", kCentre, CanvasScaling::Fit, {1920, 1080}, {760, 440}, {1160, 640}},
        {"centre 720x1280", kCentre, CanvasScaling::Fit, {720, 1280}, {285, 602.5f}, {435, 677.5f}},
        {"centre 2400x1080", kCentre, CanvasScaling::Fit, {2400, 1080}, {1000, 440}, {1400, 640}},
        {"stretch inset 1920x1080", kStretchInset, CanvasScaling::Fit, {1920, 1080}, {20, 20}, {1900, 1060}},
        {"stretch inset 720x1280", kStretchInset, CanvasScaling::Fit, {720, 1280}, {7.5f, 7.5f}, {712.5f, 1272.5f}},
        {"stretch inset 2400x1080", kStretchInset, CanvasScaling::Fit, {2400, 1080}, {20, 20}, {2380, 1060}},
        {"bottom bar 1920x1080", kBottomBar, CanvasScaling::Fit, {1920, 1080}, {0, 0}, {1920, 120}},
        {"bottom bar 720x1280", kBottomBar, CanvasScaling::Fit, {720, 1280}, {0, 0}, {720, 45}},
        {"bottom bar 2400x1080", kBottomBar, CanvasScaling::Fit, {2400, 1080}, {0, 0}, {2400, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one canvas, so each sets the scaling before it asks for a rectangle. For
        // the top-right element fitted on 720x1280, a unit is 0.375 pixels: the right edge is 720
        // - 20 * 0.375 = 712.5 and the left edge is 200 * 0.375 = 75 less, 637.5.
        canvas.scaling = c.scaling;
        const RectTransform& rect = Place(canvasObject, c.anchoring);
        ExpectRect(rect.ScreenRect(c.screen), c.min, c.max);
    }
}

TEST_F(RectLayoutTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
    RectTransform& panel = Place(canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}});
    GameObject& group = engine->CreateObject("plain group, no rect of its own");
    group.transform.SetParent(&panel.transform(), false);
    // With no rect on the group, the anchors refer to the panel: from its top-left corner (560,
    // 840), 10 right and 10 down gives (570, 830), and the 100x50 size reaches down to y = 780.
    const RectTransform& corner = Place(group, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}});

    const glm::vec2 screen{1920, 1080};
    ExpectRect(panel.ScreenRect(screen), {560, 240}, {1360, 840});
    ExpectRect(corner.ScreenRect(screen), {570, 780}, {670, 830});

    // The panel shrinks about its pivot at (960, 540), from 800 to 400 wide, so it spans 760 to
    // 1160. The child's offset and size halve too: 5 pixels in from the new corner (760, 690), and
    // 50x25 in size.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});  // half-way through a pop-in, about the centre
    ExpectRect(panel.ScreenRect(screen), {760, 390}, {1160, 690});
    ExpectRect(corner.ScreenRect(screen), {765, 660}, {815, 685});
}

TEST_F(RectLayoutTest, WithoutAScreenSizeTheEnginesScreenIsUsed) {
    const RectTransform& bar = Place(canvasObject, kBottomBar);
    ExpectRect(bar.ScreenRect(), {0, 0}, {1920, 120});
    // Until this system is added the bar comes out 1920 wide. At 720 wide a unit is 0.375 pixels,
    // which makes the 120-unit bar 45 high.
    engine->AddSystem<Screen>().SetSize({720, 1280});
    ExpectRect(bar.ScreenRect(), {0, 0}, {720, 45});
}

}  // namespace
}  // namespace hh::test
