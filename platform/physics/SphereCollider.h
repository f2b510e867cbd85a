#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace hh {

// A sphere around `center`. A non-uniform scale stretches nothing: the radius grows with the
// largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace hh
