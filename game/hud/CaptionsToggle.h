#pragma once

#include "platform/core/Component.h"

namespace hh {

class Text;

// The settings panel's captions switch: a tap turns the "Captions" setting on or off, and the
// label under the button says which it is.
class CaptionsToggle : public Component {
public:
    Ref<Text> label;

    void Start() override { Show(); }
    void Toggle();

private:
    void Show();
};

}  // namespace hh
