#pragma once

#include "platform/core/Component.h"

namespace hh {

// The menu's placeholder component: it has no fields and does nothing.
class Gui_menu : public Component {};

}  // namespace hh
