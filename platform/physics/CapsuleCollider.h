#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace hh {

// A capsule along one local axis (`direction`: 0 X, 1 Y, 2 Z). `height` runs end to end, caps
// included; a height below twice the radius gives a sphere. The radius scales with the larger of
// the two other axes of the object's scale, the height with the capsule's own axis.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape Shape() const override;
};

}  // namespace hh
