#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace hh {

class Transform;

// Casts from inside the player that pass through the player's own colliders (its capsule, its
// lean collider, a carried prop): the nearest hit on anything outside `self`'s hierarchy. Solid
// colliders only.
bool RaycastPast(const Transform& self, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance, int layerMask = LayerMask::kEverything);
bool SphereCastPast(const Transform& self, const glm::vec3& origin, float radius, const glm::vec3& direction,
                    RaycastHit& hit, float maxDistance, int layerMask = LayerMask::kEverything);

}  // namespace hh
