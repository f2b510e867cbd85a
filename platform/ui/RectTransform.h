#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace hh {

// Places a canvas object inside its parent's rectangle, in canvas units. The anchors are
// fractions of the parent's rectangle (equal anchors pin to a point, different ones stretch with
// the parent); sizeDelta is the size beyond the anchors' span; anchoredPosition moves the pivot
// from its place between the anchors; the pivot is a fraction of this rectangle.
//
// The object's Transform scale (x, y) scales the rectangle and its children about the pivot, so
// a scale tween on a button shrinks its hit area too. Transform position and rotation play no part.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // This rectangle in screen pixels, origin at the bottom-left, on a screen of that size or on
    // the Screen's. An object outside any canvas lays out on the screen, unit for pixel.
    Rect ScreenRect(glm::vec2 screenSize) const;
    Rect ScreenRect() const;
};

}  // namespace hh
