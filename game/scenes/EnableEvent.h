#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// Fires its hook each time its object is switched on: the scene binds a screen's opening steps
// to it.
class EnableEvent : public Component {
public:
    EventHook<> onEnable;
    void OnEnable() override { onEnable.Invoke(); }
};

}  // namespace hh
