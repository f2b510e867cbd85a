#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// Fires its hook once, before the scene's first frame: the scene binds to it whatever starts
// the scene's action.
class StartEvent : public Component {
public:
    EventHook<> onStart;
    void Start() override { onStart.Invoke(); }
};

}  // namespace hh
