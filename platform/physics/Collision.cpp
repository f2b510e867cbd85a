/*
 * Answers for the other collider by forwarding to it, after a check that makes a default-built
 * Collision throw MissingReferenceError.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace hh {
namespace {

// Tests for null only, so the collider must still be alive when this runs.
const Collider& Checked(const Collider* collider) {
    if (!collider) throw MissingReferenceError("this Collision holds no collider");
    return *collider;
}

}  // namespace

Rigidbody* Collision::rigidbody() const { return Checked(collider).AttachedRigidbody(); }
Transform& Collision::transform() const { return Checked(collider).transform(); }
GameObject& Collision::gameObject() const { return Checked(collider).gameObject(); }

}  // namespace hh
