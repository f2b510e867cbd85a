#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace hh {

// Something a canvas draws in its object's rectangle.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    // A graphic that is a raycast target catches the pointer over its rectangle: it blocks
    // whatever is drawn beneath it, and a press on it goes to the button on it or above it.
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace hh
