#pragma once

#include "platform/core/Component.h"

namespace hh {

// Moves its object up and down for ever, 9.5 m above where it starts and back at 2 m/s (4.75 s
// each way), its height a pure function of the game time since start-up. Give the object a
// kinematic Rigidbody and a solid collider, and the player and props ride it.
class RingLift : public Component {
public:
    static constexpr float kTravel = 9.5f;

    float min = 0.0f;
    float max = 0.0f;

    void Start() override;
    void Update() override;

    // The lift's height at game time t.
    float HeightAt(float t) const;
};

}  // namespace hh
