/*
 * Centres the rect and sizes it by the larger of the two axis ratios, so neither axis falls short
 * of the canvas.
 */
#include "game/frontend/CoverCanvas.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void CoverCanvas::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas || pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return;
    const glm::vec2 area = canvas->Size(Screen::Size());
    const float scale = std::max(area.x / pictureSize.x, area.y / pictureSize.y);
    const glm::vec2 size = pictureSize * scale;
    const glm::vec2 slack = (size - area) * 0.5f;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    // A 1920 by 1080 picture on a 1080 by 1920 canvas becomes about 3413 wide with 1167 of slack;
    // focus x = 1 asks for -1707 and is held at -1167, so no gap opens at the edge.
    rect->anchoredPosition = glm::clamp((glm::vec2(0.5f) - focus) * size, -slack, slack);
    rect->sizeDelta = size;
}

}  // namespace hh
