/*
 * Reaches the hit's transform, object and body through its collider, with one shared null check,
 * so that an empty hit throws instead of dereferencing a null pointer.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace hh {
namespace {

const Collider& Checked(const Collider* collider) {
    if (!collider) throw MissingReferenceError("this RaycastHit holds no collider");
    return *collider;
}

}  // namespace

Transform& RaycastHit::transform() const { return Checked(collider).transform(); }
GameObject& RaycastHit::gameObject() const { return Checked(collider).gameObject(); }
Rigidbody* RaycastHit::rigidbody() const { return Checked(collider).AttachedRigidbody(); }

}  // namespace hh
