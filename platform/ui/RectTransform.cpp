/*
 * Leaves the work to RectLayout, which places the object through its parents and converts to
 * pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Screen.h"
#include "platform/ui/RectLayout.h"

namespace hh {

Rect RectTransform::ScreenRect(glm::vec2 screenSize) const { return RectLayout::Of(gameObject(), screenSize).ToScreen(); }

Rect RectTransform::ScreenRect() const { return ScreenRect(Screen::Size()); }

}  // namespace hh
