#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {

// A spinner, turned every physics step about its own x, y and z axes, in degrees per second.
class rotate : public Component {
public:
    float speedX = 10.0f;
    float speedY = 10.0f;
    float speedZ = 10.0f;

    void FixedUpdate() override {
        const float step = Time::DeltaTime();
        transform().Rotate(glm::vec3(speedX * step, speedY * step, speedZ * step), Space::Self);
    }
};

}  // namespace hh
