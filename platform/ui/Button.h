#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// A canvas button: taps on it invoke onClick while it is interactable and active.
class Button : public Component {
public:
    bool interactable = true;
    EventHook<> onClick;

    // What a tap on the button does; false when the tap is not taken.
    bool Click() {
        if (!interactable || !IsActiveAndEnabled()) return false;
        onClick.Invoke();
        return true;
    }
};

}  // namespace hh
