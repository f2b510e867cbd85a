/*
 * Works out where canvas objects lie by recursing up to a root canvas, or to the screen if there
 * is none, and applying Child once for each RectTransform on the way back down. Each step carries
 * a rectangle in local units plus the scale and offset to pixels.
 */
#include "platform/ui/RectLayout.h"

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hh {

Rect RectLayout::ToScreen() const {
    const glm::vec2 a = scale * rect.min + offset;
    const glm::vec2 b = scale * rect.max + offset;
    // A negative scale swaps the corners, so they are sorted again: x from 0 to 10 with scale -1
    // and offset 20 gives 20 and 10, stored as 10 to 20.
    return {glm::min(a, b), glm::max(a, b)};
}

RectLayout RectLayout::Child(const RectTransform& child) const {
    const glm::vec2 anchorLow = rect.min + child.anchorMin * rect.Size();
    const glm::vec2 anchorHigh = rect.min + child.anchorMax * rect.Size();
    const glm::vec2 size = anchorHigh - anchorLow + child.sizeDelta;
    // In a parent 200 wide, anchors at 0.5, pivot 0, position 10 and sizeDelta 100 put the pivot
    // at 110 and the rectangle at 110 to 210.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * child.pivot + child.anchoredPosition;
    const glm::vec2 childScale(child.transform().LocalScale());

    RectLayout layout;
    layout.rect = {pivotPoint - child.pivot * size, pivotPoint + (1.0f - child.pivot) * size};
    // The child's units map to ours by scaling about its pivot, then ours map to the screen.
    layout.scale = scale * childScale;
    // Keeps the pivot fixed on screen: with scale 2, child scale 0.5, pivot 100 and no offset,
    // this gives 100, and 1 * 100 + 100 equals the parent's 2 * 100.
    layout.offset = scale * (pivotPoint - childScale * pivotPoint) + offset;
    return layout;
}

RectLayout RectLayout::OfScreen(glm::vec2 screenSize) { return {{{0.0f, 0.0f}, screenSize}, glm::vec2(1.0f), glm::vec2(0.0f)}; }

RectLayout RectLayout::OfCanvas(const Canvas& canvas, glm::vec2 screenSize) {
    return {{{0.0f, 0.0f}, canvas.Size(screenSize)}, glm::vec2(canvas.ScaleFactor(screenSize)), glm::vec2(0.0f)};
}

RectLayout RectLayout::Of(const GameObject& object, glm::vec2 screenSize) {
    // Tested first, so a root canvas ignores its own RectTransform and its parents.
    if (const Canvas* canvas = RootCanvasOn(object)) return OfCanvas(*canvas, screenSize);
    const Transform* parent = object.transform.Parent();
    const RectLayout base = parent ? Of(parent->gameObject(), screenSize) : OfScreen(screenSize);
    if (const RectTransform* own = object.GetComponent<RectTransform>()) return base.Child(*own);
    return base;
}

const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (!canvas) return nullptr;
    for (const Transform* t = object.transform.Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return nullptr;
    return canvas;
}

}  // namespace hh
