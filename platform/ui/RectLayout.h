#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace hh {

class Canvas;
class GameObject;
class RectTransform;

// Where one canvas object sits: its rectangle in its own layout units (what its children lay out
// in) and the scale-and-offset that takes those units to screen pixels (canvas scale times every
// Transform scale on the way down).
struct RectLayout {
    Rect rect;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    Rect ToScreen() const;
    RectLayout Child(const RectTransform& child) const;

    static RectLayout OfScreen(glm::vec2 screenSize);
    static RectLayout OfCanvas(const Canvas& canvas, glm::vec2 screenSize);
    // Any object: a root canvas fills the screen; an object with a RectTransform lays out in its
    // parent's layout; any other object passes its parent's layout on to its children.
    static RectLayout Of(const GameObject& object, glm::vec2 screenSize);
};

// The Canvas on this object, if no canvas above it makes it a nested one.
const Canvas* RootCanvasOn(const GameObject& object);

}  // namespace hh
