/*
 * Copies the box's fields, unscaled, into a fresh shape per call.
 */
#include "platform/physics/BoxCollider.h"

namespace hh {

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace hh
