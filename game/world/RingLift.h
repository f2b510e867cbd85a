#pragma once

#include "platform/core/Component.h"

namespace hh {

// Moves its object up and down for ever, 9.5 m above where it starts and back at 2 m/s (4.75 s
// each way), its height a pure function of the game time since start-up. Give the object a
// kinematic Rigidbody and a solid collider, and the player and props ride it.
//
// It is placed every frame, for the drawing, and again at every physics step for the step's own
// time: frames and steps do not line up, so a deck placed only per frame would go up in uneven
// jumps from step to step, and what stands on it would be thrown up by the long ones.
class RingLift : public Component {
public:
    static constexpr float kTravel = 9.5f;

    float min = 0.0f;
    float max = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The lift's height at game time t.
    float HeightAt(float t) const;

private:
    void Place();
};

}  // namespace hh
