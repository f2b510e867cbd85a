/*
 * Derives one scale from the screen and reference sizes, and the canvas size by dividing the
 * screen by it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace hh {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    // A zero side would otherwise give a zero or infinite ratio, which Size then divides by.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = screenSize / referenceResolution;
    switch (scaling) {
        case CanvasScaling::Fit: return std::min(ratio.x, ratio.y);
        case CanvasScaling::MatchHeight: return ratio.y;
        case CanvasScaling::MatchWidth: return ratio.x;
    }
    return 1.0f;
}

glm::vec2 Canvas::Size(glm::vec2 screenSize) const { return screenSize / ScaleFactor(screenSize); }

}  // namespace hh
