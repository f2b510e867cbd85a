#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace hh {

class Collider;

// The queries game code calls, on the PhysicsWorld of the current engine. Without a world every
// query finds nothing (after one warning).
//
// Common rules:
//  - `direction` need not be unit length; a zero or non-finite direction, origin or distance finds
//    nothing. An infinite maxDistance reaches the far side of the world.
//  - `layerMask` keeps colliders whose object's layer is in the mask (all layers by default).
//  - Triggers are reported unless `triggers` is QueryTriggers::Ignore.
//  - A ray never reports a convex collider (box, sphere, capsule) it starts inside; mesh
//    surfaces are hit from either side.
//  - Queries see colliders as of the last physics step, updated with every transform change once
//    per frame at the first query (call SyncTransforms to see moves made since in the same frame).
//  - The "All" queries report each collider once, at its nearest hit, sorted by distance, nearest
//    first (equal distances by creation order of the colliders).
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                                              QueryTriggers triggers = QueryTriggers::Collide);

    // Sweeps a sphere. SphereCast skips colliders the sphere overlaps at its start; SphereCastAll
    // reports them at distance 0, with the origin as point and the normal against the direction.
    // A radius of 0 casts a ray.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                           QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                 float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                                                 QueryTriggers triggers = QueryTriggers::Collide);

    // Whether any collider lies on the segment from start to end; `hit` gets the one nearest start.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = LayerMask::kEverything,
                         QueryTriggers triggers = QueryTriggers::Collide);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Collide);

    // The colliders touching or inside the sphere, written to `results` nearest surface first;
    // returns how many were written, never more than results.size().
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                             int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Collide);

    // Stops (or restarts) contacts, events and mover sweeps between two colliders. Kept until one
    // of them is destroyed. Between two solid colliders of moving bodies it applies to the whole
    // bodies' contact.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The layer matrix: whether objects of the two layers collide and raise events. Queries go by
    // their own layer masks, never by the matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    // The pointer's tap: casts the ray from the camera and calls OnTap on every component of the
    // object whose collider is hit first (triggers included). Returns that collider, or nullptr.
    static Collider* Tap(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                         int layerMask = LayerMask::kEverything);

    // Brings every collider up to its transform now.
    static void SyncTransforms();
};

}  // namespace hh
