/*
 * Copies the capsule's fields unchecked into a new shape per call, so later edits need another
 * call.
 */
#include "platform/physics/CapsuleCollider.h"

namespace hh {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

}  // namespace hh
