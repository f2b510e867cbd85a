#pragma once

#include "platform/core/Component.h"

namespace hh {

// On the level's open button: opens the level's doors and completes the level when pressed by a
// player who holds what the open-able object needs. The button hides itself once pressed, and a
// press that opened the doors is the only one: the button never shows or completes again.
class ObjectGrabed : public Component {
public:
    ObjectGrabed();

    void ItemPressed();
    void LeveComplete();

    // The button has opened the doors and scheduled the completion.
    bool Pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace hh
