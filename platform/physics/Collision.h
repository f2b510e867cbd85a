#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace hh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // away from the other collider, towards this one
    float separation = 0.0f;  // negative while the two overlap
};

// What OnCollisionEnter receives: the other side of a new contact, seen from this object.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours
    // The other side's velocity minus ours, taken before the step that found the contact, so a
    // falling box reports how hard it landed rather than the rest it came to.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    // Of the other collider. Valid during the call that received the record.
    Rigidbody* rigidbody() const;
    Transform& transform() const;
    GameObject& gameObject() const;
};

}  // namespace hh
