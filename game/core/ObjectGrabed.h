#pragma once

#include "platform/core/Component.h"

namespace hh {

// On the level's open button: opens the level's doors and completes the level when pressed by a
// player who holds what the open-able object needs. The button hides itself once pressed.
class ObjectGrabed : public Component {
public:
    ObjectGrabed();

    void ItemPressed();
    void LeveComplete();
};

}  // namespace hh
