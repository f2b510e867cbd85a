/*
 * Both casts gather the hits along their path with triggers ignored, then FirstPast picks the
 * first one outside the given hierarchy. Asking physics for the nearest hit alone would not do,
 * because one of the player's own colliders could stand in front of the real target.
 */
#include "platform/kits/fps/SelfIgnoringCasts.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace hh {
namespace {

bool FirstPast(const Transform& self, const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    // The hits come nearest first.
    for (const RaycastHit& candidate : hits) {
        const Transform& struck = candidate.transform();
        if (struck.IsChildOf(self)) continue;  // the player itself or a part of it
        hit = candidate;
        return true;
    }
    // The caller's hit is left untouched here, so it may be read only after a true result.
    return false;
}

}  // namespace

bool RaycastPast(const Transform& self, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance, int layerMask) {
    return FirstPast(self, Physics::RaycastAll(origin, direction, maxDistance, layerMask, QueryTriggers::Ignore), hit);
}

bool SphereCastPast(const Transform& self, const glm::vec3& origin, float radius, const glm::vec3& direction,
                    RaycastHit& hit, float maxDistance, int layerMask) {
    return FirstPast(self,
                     Physics::SphereCastAll(origin, radius, direction, maxDistance, layerMask, QueryTriggers::Ignore),
                     hit);
}

}  // namespace hh
