#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {

// Turns a weapon on its display stand about its own up axis, in degrees per second of game time.
class WeaponRotation : public Component {
public:
    float rotationSpeed = -15.0f;

    void Update() override { transform().Rotate({0.0f, 1.0f, 0.0f}, rotationSpeed * Time::DeltaTime(), Space::Self); }

private:
    [[maybe_unused]] float y = 0.0f;  // no step uses it
};

}  // namespace hh
