#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// A canvas button. A press that comes up over the same button it went down on clicks it (the
// UiSystem decides which button is under the pointer). A button catches the pointer over its
// rectangle even without an image, and while not interactable it still does: it swallows the
// click rather than letting it reach whatever lies beneath.
class Button : public Component {
public:
    bool interactable = true;
    // The face (the Image on the button's object) is drawn with corners this round, in canvas units.
    float cornerRadius = 12.0f;
    EventHook<> onClick;

    // Invokes onClick when the button is interactable, enabled and active in the hierarchy; false
    // when it does not take the click.
    bool Click() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        onClick.Invoke();
        return true;
    }
};

}  // namespace hh
