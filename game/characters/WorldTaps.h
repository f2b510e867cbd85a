#pragma once

#include "platform/core/Component.h"

namespace hh {

// Hands a tap on the world to the tapped collider's components (their OnTap): a pointer going
// down where no button of the interface would take it casts the main camera's ray through it.
class WorldTaps : public Component {
public:
    float maxDistance = 30.0f;

    void Update() override;
};

}  // namespace hh
