/*
 * Reports the sphere unscaled, in the object's local space; PlaceShape applies the transform.
 */
#include "platform/physics/SphereCollider.h"

namespace hh {

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace hh
