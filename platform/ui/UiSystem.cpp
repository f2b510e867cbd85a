/*
 * Finds what lies under the pointer and clicks a button when press and release land on the same
 * one. OnInput polls the input, then asks ButtonAt, which climbs from the object Raycast returns.
 * Raycast walks the canvases from back to front with Visit, so a later hit replaces an earlier
 * one. The only state kept between frames is the button being held.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

namespace hh {
namespace {

bool CatchesPointer(const GameObject& object) {
    for (const auto& component : object.Components()) {
        // Disabled components are skipped one by one, so an enabled Button still catches the
        // pointer when its image is disabled.
        if (!component->Enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
        if (dynamic_cast<const Button*>(component.get())) return true;
    }
    return false;
}

// Walks the canvas in drawing order; the last hit is the topmost.
void Visit(GameObject& object, const RectLayout& layout, bool hasRect, glm::vec2 point, GameObject*& topmost) {
    if (hasRect && CatchesPointer(object) && layout.ToScreen().Contains(point)) topmost = &object;
    // Children are visited even when the point misses this object, so a child that sticks out of
    // its parent can still be hit.
    for (Transform* child : object.transform.Children()) {
        GameObject& c = child->gameObject();
        if (!c.ActiveSelf() || c.IsMarkedForDestroy()) continue;
        const RectTransform* rect = c.GetComponent<RectTransform>();
        // A child without a RectTransform hands the layout on unchanged but cannot be hit itself.
        Visit(c, rect ? layout.Child(*rect) : layout, rect != nullptr, point, topmost);
    }
}

std::vector<const Canvas*> CanvasesInDrawingOrder(const Engine& engine) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : engine.FindObjectsOfType<Canvas>())
        if (canvas->Enabled() && RootCanvasOn(canvas->gameObject()) == canvas) canvases.push_back(canvas);
    // The stable sort keeps canvases of equal sortingOrder in the order the engine listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace

void UiSystem::OnInput() {
    Engine* engine = Engine::CurrentOrNull();
    InputSystem* input = engine ? engine->GetSystem<InputSystem>() : nullptr;
    if (!input) return;
    input->Poll();

    const PointerState& pointer = input->State().Pointer();
    // Down is handled before up, so a press and release flagged in the same frame still click.
    if (pointer.control.down) pressed_ = ButtonAt(pointer.position);
    if (pointer.control.up) {
        const Ref<Button> pressed = pressed_;
        // Cleared before Click runs, so code called from the click already sees no pressed button.
        pressed_.Reset();
        if (pressed && ButtonAt(pointer.position) == pressed.Get()) pressed->Click();
    }
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const glm::vec2 screen = Input::ScreenSize();
    GameObject* topmost = nullptr;
    for (const Canvas* canvas : CanvasesInDrawingOrder(*engine))
        Visit(canvas->gameObject(), RectLayout::OfCanvas(*canvas, screen), true, screenPoint, topmost);
    return topmost;
}

Button* UiSystem::ButtonAt(glm::vec2 screenPoint) const {
    const GameObject* hit = Raycast(screenPoint);
    for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        for (Button* button : object.GetComponents<Button>())
            if (button->Enabled()) return button->interactable ? button : nullptr;
        // Checked after the object's own buttons, so a Button on the root canvas itself still
        // counts.
        if (RootCanvasOn(object)) break;
    }
    return nullptr;
}

}  // namespace hh
