#pragma once

#include "platform/core/Component.h"

namespace hh {

// Marks a prop that the carry interaction may pick up; the prop is the object carrying this
// component, whichever of its colliders the look falls on. `carried` is true while it is held.
class Carriable : public Component {
public:
    bool carried = false;
};

}  // namespace hh
