#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// On the player: once the player wanders farther than `threshold` from the world's origin
// (horizontally), moves every root object of the player's scene back by the player's offset, so
// positions stay small enough for single precision. Followers that smooth positions snap for a
// moment after recenterTime; onRecentered hands the shift to anything that keeps world positions
// of its own (baked navigation data does not move).
class WorldRecenter : public Component {
public:
    float threshold = 1000.0f;
    float recenterTime = -16.0f;
    EventHook<const glm::vec3&> onRecentered;

    void LateUpdate() override;

    void Recenter();
};

}  // namespace hh
