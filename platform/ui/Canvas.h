#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace hh {

// How a canvas designed for its reference resolution is fitted to the real screen.
enum class CanvasScaling {
    // Scale by the smaller of the width and height ratios: the whole reference rectangle stays on
    // screen, and the longer side of an odd-shaped screen gets extra room.
    Fit,
    // Scale by the height ratio: on a narrower screen the sides of the reference rectangle fall off.
    MatchHeight,
    MatchWidth,
};

// The root of a user interface. Everything beneath it is laid out by RectTransforms in canvas
// units, which are reference pixels scaled by ScaleFactor. Canvases draw in order of sorting order
// (higher on top), equal orders in the order their objects were created. A canvas switches on and
// off with its object, like anything else. Canvases nested in another are laid out and drawn as
// part of the outermost one.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int sortingOrder = 0;
    CanvasScaling scaling = CanvasScaling::Fit;

    // Screen pixels per canvas unit.
    float ScaleFactor(glm::vec2 screenSize) const;
    // The whole screen in canvas units.
    glm::vec2 Size(glm::vec2 screenSize) const;
};

}  // namespace hh
