#include "platform/input/devices/OnScreenControlsLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {
namespace {

// The name's line beneath a control: its height and width in dp at the base size, and the gap.
constexpr float kLabelHeightDp = 17.0f;
constexpr float kLabelWidthDp = 64.0f;
constexpr float kLabelGapDp = 2.0f;
constexpr float kMaxGrowth = 1.6f;

}  // namespace

void OnScreenControlsLayout::LateUpdate() {
    const glm::vec2 screen = Screen::Size();
    const float scale = RectLayout::Of(gameObject(), screen).scale.x;
    if (screen == screen_ && Screen::Dpi() == dpi_ && scale == scale_) return;
    LayOut();
}

void OnScreenControlsLayout::LayOut() {
    screen_ = Screen::Size();
    dpi_ = Screen::Dpi();
    scale_ = RectLayout::Of(gameObject(), screen_).scale.x;
    if (!(scale_ > 0.0f)) return;
    const float pixelsPerDp = dpi_ / Screen::kBaseDpi;
    const glm::vec2 screenDp = screen_ / pixelsPerDp;
    const bool portrait = screenDp.y > screenDp.x;
    // Grown with the screen, as far as both its sides have room for.
    const float room = std::min(std::min(screenDp.x, screenDp.y) / kBaseShortSideDp,
                                std::max(screenDp.x, screenDp.y) / kBaseLongSideDp);
    const float growth = std::clamp(room, 1.0f, kMaxGrowth);
    // Canvas units in one dp, grown with the screen, never under the set's share of the canvas.
    const float unitsPerDp = std::max(pixelsPerDp * growth / scale_, minUnitsPerDp);

    for (const Spot& spot : spots) {
        if (!spot.rect) continue;
        RectTransform& rect = *spot.rect;
        const glm::vec2 inwards(spot.anchor.x > 0.5f ? -1.0f : 1.0f, spot.anchor.y > 0.5f ? -1.0f : 1.0f);
        const glm::vec2 fromCorner = portrait ? spot.portraitDp : spot.landscapeDp;
        const float size = std::max(spot.sizeDp, kMinTargetDp) * unitsPerDp;
        rect.anchorMin = rect.anchorMax = spot.anchor;
        rect.pivot = glm::vec2(0.5f);
        rect.anchoredPosition = fromCorner * inwards * unitsPerDp;
        rect.sizeDelta = glm::vec2(size);
        if (spot.knob) spot.knob->sizeDelta = glm::vec2(size * spot.knobShare);
        if (spot.label) {
            if (RectTransform* line = spot.label->GetComponent<RectTransform>()) {
                line->anchorMin = line->anchorMax = glm::vec2(0.5f, 0.0f);
                line->pivot = glm::vec2(0.5f, 1.0f);
                line->anchoredPosition = glm::vec2(0.0f, -kLabelGapDp * unitsPerDp);
                line->sizeDelta = glm::vec2(kLabelWidthDp, kLabelHeightDp) * unitsPerDp;
            }
            // Whole canvas units, rounded up so the text never comes out under its size.
            spot.label->fontSize = static_cast<int>(std::ceil(kLabelSp * unitsPerDp - 1e-3f));
        }
    }
}

}  // namespace hh
