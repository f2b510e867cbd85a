#pragma once

#include "platform/core/Component.h"

namespace hh {

// Marks the object holding a set of on-screen controls. OnScreenControls switches this object on
// while the controls should show and off while they should not; the controls themselves are left
// alone, so a scene can still switch one of them off for good (a level without a camera toggle).
class OnScreenControlsGroup : public Component {};

}  // namespace hh
