#pragma once

#include "platform/core/Component.h"

namespace hh {

// The rewarded-video offer's three objects, held for a scene that shows one; it has no behaviour.
class WatchVideoHandler : public Component {
public:
    Ref<GameObject> WatchVideoBtn;
    Ref<GameObject> NoThanksBtn;
    Ref<GameObject> WatchVideoPannel;
};

}  // namespace hh
