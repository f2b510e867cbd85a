#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace hh {

// An oriented box: `size` edge lengths around `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ColliderShape Shape() const override;
};

}  // namespace hh
