#pragma once

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {

// Turns its object about its own up axis, like a model on a shop's display stand.
class Turntable : public Component {
public:
    float degreesPerSecond = 40.0f;

    void Update() override { transform().Rotate(glm::vec3(0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f)); }
};

}  // namespace hh
