/*
 * Hit-tests the canvases anew for each query and turns a press and its release into a click.
 * Raycast finds the topmost object, and ButtonAt climbs from it to a button. OnInput holds that
 * button in pressed_ between frames.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/Graphic.h"

namespace hh {
namespace {

bool CatchesPointer(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get()); graphic && graphic->raycastTarget) return true;
        if (dynamic_cast<const Button*>(component.get())) return true;
    }
    return false;
}

}  // namespace

void UiSystem::OnInput() {
    if (!Engine::CurrentOrNull()) return;
    const ScreenPointer pointer = Screen::Pointer();
    // Down is handled before up, so a tap that does both in one frame still clicks.
    if (pointer.down) pressed_ = ButtonAt(pointer.position);
    if (pointer.up) {
        const Ref<Button> pressed = pressed_;
        // Cleared before Click, so the handler finds nothing pressed.
        pressed_.Reset();
        if (pressed && ButtonAt(pointer.position) == pressed.Get()) pressed->Click();
    }
}

GameObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    GameObject* topmost = nullptr;  // the last hit in drawing order is the topmost
    ForEachPlaced(*engine, Screen::Size(), [&](GameObject& object, const RectLayout& layout, float) {
        if (CatchesPointer(object) && layout.ToScreen().Contains(screenPoint)) topmost = &object;
    });
    return topmost;
}

Button* UiSystem::ButtonAt(glm::vec2 screenPoint) const {
    const GameObject* hit = Raycast(screenPoint);
    for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->Parent()) {
        const GameObject& object = t->gameObject();
        // The nearest enabled button decides: a non-interactable one ends the search instead of
        // yielding to one further up.
        for (Button* button : object.GetComponents<Button>())
            if (button->Enabled()) return button->interactable ? button : nullptr;
        // Tested after the buttons, so one on the root canvas itself counts.
        if (RootCanvasOn(object)) break;
    }
    return nullptr;
}

}  // namespace hh
