#pragma once

#include <glm/vec3.hpp>

namespace hh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // on the collider's surface; the cast's origin for a sphere that starts inside
    glm::vec3 normal{0.0f};  // of the surface, facing the cast
    float distance = 0.0f;   // along the cast's direction, from its origin
    int triangleIndex = -1;  // the mesh triangle that was hit; -1 for other shapes

    // Of the collider hit. Throws MissingReferenceError on an empty hit.
    Transform& transform() const;
    GameObject& gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace hh
