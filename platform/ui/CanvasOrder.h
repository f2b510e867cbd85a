#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

namespace hh {

class Engine;

// How the canvases stack, the one order both painting (CanvasPainter) and hit-testing (UiSystem)
// walk, so that what is seen on top is what a tap lands on: every enabled root canvas on an active
// object, lowest sorting order first, equal orders in creation order; within a canvas the
// hierarchy depth-first, parents before their children, siblings in order. Later covers earlier.
std::vector<const Canvas*> CanvasesInDrawingOrder(const Engine& engine);

namespace detail {

template <class Visit>
void WalkPlaced(GameObject& object, const RectLayout& layout, bool hasRect, float canvasScale, Visit& visit) {
    if (hasRect) visit(object, layout, canvasScale);
    for (Transform* child : object.transform.Children()) {
        GameObject& c = child->gameObject();
        if (!c.ActiveSelf() || c.IsMarkedForDestroy()) continue;
        const RectTransform* rect = c.GetComponent<RectTransform>();
        WalkPlaced(c, rect ? layout.Child(*rect) : layout, rect != nullptr, canvasScale, visit);
    }
}

}  // namespace detail

// Calls visit(GameObject&, const RectLayout&, float canvasScale) for every canvas object with a
// rectangle, canvases included, in drawing order, laid out on a screen of that size. Objects
// without a RectTransform are not visited but pass their parent's layout on to their children.
template <class Visit>
void ForEachPlaced(const Engine& engine, glm::vec2 screenSize, Visit&& visit) {
    for (const Canvas* canvas : CanvasesInDrawingOrder(engine))
        detail::WalkPlaced(canvas->gameObject(), RectLayout::OfCanvas(*canvas, screenSize), true,
                           canvas->ScaleFactor(screenSize), visit);
}

}  // namespace hh
