#pragma once

#include "platform/core/Component.h"

namespace hh {

// Hands a tap on the world to the tapped collider's components (their OnTap): a pointer going
// down where nothing of the interface catches it (no shown screen, panel, button or on-screen
// control that is a raycast target: UiSystem::Raycast) casts the main camera's ray through it.
// A tap on a dimmed result or pause screen, even beside its panel, stays on the interface.
class WorldTaps : public Component {
public:
    float maxDistance = 30.0f;

    void Update() override;
};

}  // namespace hh
