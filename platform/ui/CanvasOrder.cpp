/*
 * Lists the enabled outermost canvases, lowest sorting order first; nested ones are left out.
 */
#include "platform/ui/CanvasOrder.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace hh {

std::vector<const Canvas*> CanvasesInDrawingOrder(const Engine& engine) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->Enabled() && RootCanvasOn(canvas->gameObject()) == canvas) canvases.push_back(canvas);
    // Stable, so canvases of equal order stay in the order the engine returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace hh
