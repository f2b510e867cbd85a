/*
 * Answers ray casts, sphere sweeps, sphere overlaps and taps on Bullet's collision world, and
 * gives the character mover its own sweeps, rays and overlap tests. A world query checks its
 * input, syncs colliders with their transforms, clears a shared scratch list and normalises the
 * direction, in that order. Bullet then walks its broadphase and calls a collector, which filters
 * whole objects first, resolves each hit to a collider's proxy and records it as a raw hit.
 * Queries for all hits merge and sort the raw list before converting it to public records. The
 * scratch lists belong to the world state, so a query's raw hits last until the next query reuses
 * them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldState.h"

namespace hh {
namespace detail {
namespace {

constexpr float kTouching = 1e-5f;  // contact distances up to this count as touching

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet keeps the owning collision object in the broadphase proxy as an untyped client pointer,
// hence the cast.
const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Decides in the broadphase, before any exact test, whether a whole Bullet object is worth
// testing. It runs once per candidate object, so layer and trigger choices are settled here and
// the collectors do not repeat them.
struct QueryFilter {
    int mask = LayerMask::kEverything;
    QueryTriggers triggers = QueryTriggers::Collide;

    bool Accepts(const btCollisionObject* object) const {
        if (!object) return false;
        // The user index is a tag that says which type the user pointer has, so it must be checked
        // before either cast.
        if (object->getUserIndex() == kColliderTag) {
            const auto* proxy = static_cast<const ColliderProxy*>(object->getUserPointer());
            return proxy->built && LayerMask::Contains(mask, proxy->layer) &&
                   !(proxy->trigger && triggers == QueryTriggers::Ignore);
        }
        if (object->getUserIndex() == kBodyTag) {
            // A body's children share its object, hence its layer, and are never triggers.
            const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->children;
            // The empty test has to come first, because front() on a body without children would
            // be undefined behaviour.
            return !children.empty() && LayerMask::Contains(mask, children.front()->layer);
        }
        // An object with neither tag has no proxy to report, so queries pass through it.
        return false;
    }
};

// Turns the triangle number Bullet reports into the one callers see, through the proxy's map. With
// a map of {0, 2}, Bullet's triangle 1 is reported as 2. Shapes that are not meshes, and indices
// outside the map, give -1, which also covers hits where Bullet supplied no index.
int TriangleOf(const ColliderProxy& proxy, int bulletIndex) {
    if (proxy.shape.kind != ColliderKind::Mesh || bulletIndex < 0 ||
        static_cast<std::size_t>(bulletIndex) >= proxy.triangleMap.size())
        return -1;
    return proxy.triangleMap[static_cast<std::size_t>(bulletIndex)];
}

// Rotates a local normal into world space using the basis alone, since a direction must not pick
// up the object's position. A nearly zero normal is passed on as it is, because normalising it
// would divide by almost nothing.
glm::vec3 WorldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* object) {
    const btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return ToGlm(world.fuzzyZero() ? world : world.normalized());
}

// Where a segment first enters a box, sphere or capsule, as a fraction of the segment, with the
// outward normal there; both in the shape's own frame. False for a miss, for a segment that starts
// inside, and for meshes.
bool EnterPrimitive(const WorldShape& shape, const glm::vec3& o, const glm::vec3& d, float& fraction, glm::vec3& normal) {
    // Solves |rel + t * d| = radius for the smaller root, using half of the usual middle
    // coefficient. Since d is the whole segment and not a unit vector, t is already a fraction of
    // it. For a start at x = -3, d = (4, 0, 0) and radius 1: a = 16, b = -12, c = 8, disc = 16, so
    // t = (12 - 4) / 16 = 0.5, which is x = -1. A negative c means the start is inside.
    const auto enterSphere = [&](const glm::vec3& center, float radius, float& t, glm::vec3& n) {
        const glm::vec3 rel = o - center;
        const float a = glm::dot(d, d), b = glm::dot(rel, d), c = glm::dot(rel, rel) - radius * radius;
        const float disc = b * b - a * c;
        if (c < 0.0f || a <= 0.0f || disc < 0.0f) return false;
        t = (-b - std::sqrt(disc)) / a;
        n = (rel + t * d) / radius;
        return true;
    };
    switch (shape.kind) {
        case ColliderKind::Box: {
            // Treats the box as three pairs of parallel planes and keeps the latest entry and the
            // earliest exit; the segment's line meets the box when entry does not come after exit.
            // With half extents of 1, a start at (-3, 0, 0) and d = (4, 0, 0), the X planes give
            // 0.5 and 1, so the hit is at 0.5 on the X face.
            float enter = -std::numeric_limits<float>::infinity();
            float exit = std::numeric_limits<float>::infinity();
            int face = -1;
            for (int i = 0; i < 3; ++i) {
                const float h = shape.halfExtents[i];
                // Along an axis with practically no movement the divisions below would blow up.
                // The start is either outside that pair of planes for good, which is a miss, or
                // between them, and then the axis sets no limit.
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > h) return false;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                // The face that is hit belongs to the axis entered last. On an exact edge or
                // corner the strict comparison leaves the lower axis as the winner.
                if (t1 > enter) {
                    enter = t1;
                    face = i;
                }
                exit = std::min(exit, t2);
            }
            // A negative entry covers both a start inside the box and a box lying behind the
            // start. No face at all means the segment has no usable length on any axis.
            if (face < 0 || enter < 0.0f || enter > exit) return false;
            fraction = enter;
            normal = glm::vec3(0.0f);
            // The outward normal of the entered face points against the motion on that axis.
            normal[face] = d[face] > 0.0f ? -1.0f : 1.0f;
            return true;
        }
        case ColliderKind::Sphere:
            return enterSphere(glm::vec3(0.0f), shape.radius, fraction, normal);
        case ColliderKind::Capsule: {
            // The capsule is tested as a cylinder side plus a sphere at each end of its core
            // segment, along whichever local axis the shape names.
            const int k = shape.axis;
            glm::vec3 tip(0.0f);
            tip[k] = shape.halfSegment;
            // Inside when nearer the segment than the radius.
            glm::vec3 nearest(0.0f);
            nearest[k] = std::clamp(o[k], -shape.halfSegment, shape.halfSegment);
            const float r = shape.radius;
            if (glm::dot(o - nearest, o - nearest) < r * r) return false;
            // The first entry into the union of the side and the two end spheres.
            bool found = false;
            float best = std::numeric_limits<float>::infinity();
            glm::vec3 bestNormal(0.0f);
            // Dropping the axis component turns the side into a flat circle test. A segment
            // parallel to the axis then has a = 0 and skips the side, leaving the end spheres to
            // decide.
            glm::vec3 oFlat = o, dFlat = d;
            oFlat[k] = 0.0f;
            dFlat[k] = 0.0f;
            const float a = glm::dot(dFlat, dFlat), b = glm::dot(oFlat, dFlat), c = glm::dot(oFlat, oFlat) - r * r;
            const float disc = b * b - a * c;
            if (a > 0.0f && disc >= 0.0f) {
                const float t = (-b - std::sqrt(disc)) / a;
                // The circle test describes an endless cylinder, so its root counts only between
                // the two sphere centres. With a radius and half segment of 0.5, a segment from
                // (-2, 0.8, 0) along (4, 0, 0) meets the endless side at 0.375, but height 0.8 is
                // past the end. The upper sphere gives the real entry at x = -0.4, a fraction of
                // 0.4.
                if (std::abs(o[k] + t * d[k]) <= shape.halfSegment) {
                    found = true;
                    best = t;
                    bestNormal = (oFlat + t * dFlat) / r;
                }
            }
            for (const glm::vec3& center : {tip, -tip}) {
                float t;
                glm::vec3 n;
                // Both ends are tried and the earliest entry is kept, since a slanted segment can
                // cross the surface of more than one part.
                if (enterSphere(center, r, t, n) && t < best) {
                    found = true;
                    best = t;
                    bestNormal = n;
                }
            }
            // A negative best entry means the capsule lies behind the start.
            if (!found || best < 0.0f) return false;
            fraction = best;
            normal = bestNormal;
            return true;
        }
        case ColliderKind::Mesh:
            break;
    }
    return false;
}

// Bullet's ray against a convex shape converges on the surface only to within its iteration's
// tolerance, which comes to millimetres short of a small box; a hit on a box, sphere or capsule is
// worked out again exactly. Where the exact test disagrees (a graze, a start inside), Bullet's stands.
bool ExactRayHit(const ColliderProxy& proxy, const btCollisionObject& object, const glm::vec3& from,
                 const glm::vec3& to, float& fraction, glm::vec3& worldNormal) {
    if (proxy.shape.kind == ColliderKind::Mesh) return false;
    // A child of a body has no Bullet object of its own here: the hit object is the body, so the
    // child's offset within it must be added to reach the shape's frame.
    const btTransform pose =
        proxy.role == Role::Child ? object.getWorldTransform() * proxy.childLocal : object.getWorldTransform();
    const glm::vec3 o = ToGlm(pose.invXform(ToBt(from)));
    // Both ends are moved into the shape's frame and then subtracted, so d stays a vector without
    // the pose's translation. A fraction along the local segment is the same fraction along the
    // world segment.
    const glm::vec3 d = ToGlm(pose.invXform(ToBt(to))) - o;
    glm::vec3 normal;
    // A fraction above 1 is an entry beyond the end of the cast, so it does not count as a hit.
    if (!EnterPrimitive(proxy.shape, o, d, fraction, normal) || fraction > 1.0f) return false;
    worldNormal = glm::normalize(ToGlm(pose.getBasis() * ToBt(normal)));
    return true;
}

// Receives Bullet's ray hits one at a time. In nearest mode it holds at most one hit and lowers
// m_closestHitFraction, which lets Bullet skip whatever is farther. In the other mode it leaves
// that fraction alone so farther hits keep coming, and one collider may be listed several times
// until SortAndMerge. The hit list and the state are held by reference and must outlive the cast.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const WorldState& state, QueryFilter filter, bool nearestOnly, const glm::vec3& origin,
                 const glm::vec3& direction, float length, std::vector<RawHit>& hits)
        : state_(state), filter_(filter), nearestOnly_(nearestOnly), origin_(origin), direction_(direction),
          length_(length), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet stores a triangle number here for a mesh and a child number for a compound shape.
        // Simple shapes bring no shape info, so -1 stands for no index.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_collisionObject, index);
        // Returning the current fraction unchanged tells Bullet to carry on as if this hit had not
        // happened.
        if (!proxy) return m_closestHitFraction;
        float fraction = result.m_hitFraction;
        glm::vec3 normal;
        if (!ExactRayHit(*proxy, *result.m_collisionObject, origin_, origin_ + direction_ * length_, fraction, normal))
            normal = WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, result.m_collisionObject);
        // The direction is unit length, so the fraction of the cast's length is a world distance:
        // 0.25 of a cast of 8 is 2.
        const float distance = fraction * length_;
        const RawHit hit{proxy, distance, origin_ + direction_ * distance, normal, TriangleOf(*proxy, index)};
        if (!nearestOnly_) {
            hits_.push_back(hit);
            return m_closestHitFraction;
        }
        // The empty test admits a first hit at exactly the starting fraction of 1, which the
        // strict comparison would refuse. It also means nearest mode needs an empty list at the
        // start, which the callers ensure by clearing it.
        if (fraction < m_closestHitFraction || hits_.empty()) {
            hits_.assign(1, hit);
            m_closestHitFraction = fraction;
            m_collisionObject = result.m_collisionObject;
        }
        return m_closestHitFraction;
    }

private:
    const WorldState& state_;
    QueryFilter filter_;
    bool nearestOnly_;
    glm::vec3 origin_;
    glm::vec3 direction_;
    float length_;
    std::vector<RawHit>& hits_;
};

// The sweep counterpart of RayCollector, with the same two modes. It takes point and normal from
// Bullet without an exact second pass, and leaves out the colliders in `skipped`, which the sphere
// already touched at its start.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const WorldState& state, QueryFilter filter, bool nearestOnly, float length,
                   const std::vector<ColliderProxy*>& skipped, std::vector<RawHit>& hits)
        : state_(state), filter_(filter), nearestOnly_(nearestOnly), length_(length), skipped_(skipped), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_hitCollisionObject, index);
        // The binary search needs `skipped` sorted by pointer, as SphereHits prepares it.
        if (!proxy || std::binary_search(skipped_.begin(), skipped_.end(), proxy)) return m_closestHitFraction;
        // Despite its name, Bullet's m_hitPointLocal is in world space for convex sweeps, so it is
        // not transformed. The normal may be local and carries a flag for that.
        const RawHit hit{proxy, result.m_hitFraction * length_, ToGlm(result.m_hitPointLocal),
                         WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, result.m_hitCollisionObject),
                         TriangleOf(*proxy, index)};
        if (!nearestOnly_) {
            hits_.push_back(hit);
            return m_closestHitFraction;
        }
        if (result.m_hitFraction < m_closestHitFraction || hits_.empty()) {
            hits_.assign(1, hit);
            m_closestHitFraction = result.m_hitFraction;
        }
        return m_closestHitFraction;
    }

private:
    const WorldState& state_;
    QueryFilter filter_;
    bool nearestOnly_;
    float length_;
    const std::vector<ColliderProxy*>& skipped_;
    std::vector<RawHit>& hits_;
};

// Distance from a point to a shape's surface, 0 inside. Exact, and far cheaper than running
// Bullet's contact generation when all a query wants is "does it touch, and how near".
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Finds which region of the triangle the point projects to, trying corners and edges first and
    // returning as soon as one fits. The dot products d1 to d6 measure the point along ab and ac
    // as seen from a, b and c in turn, and are reused by the later tests.
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // A vc of zero or less puts the point on the outer side of edge ab. For a = (0, 0, 0), b = (4,
    // 0, 0), c = (0, 4, 0) and p = (1, -2, 0): d1 = 4, d3 = -12 and vc = -128, so the answer lies
    // 4 / 16 of the way along ab, at (1, 0, 0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The point projects inside the face, and the three values, divided by their sum, are the
    // weights of the corners. In the same triangle, p = (1, 1, 5) gives va = 128, vb = 64 and vc =
    // 64, so b and c weigh 0.25 each and the result is (1, 1, 0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Keeps the smallest distance from a point to the triangles Bullet hands over. The point must be
// in the same local space as the mesh. With no triangle visited the distance stays infinite, which
// callers read as out of reach.
class NearestTriangle : public btTriangleCallback {
public:
    explicit NearestTriangle(const glm::vec3& point) : point_(point) {}

    void processTriangle(btVector3* triangle, int, int) override {
        const glm::vec3 q = ClosestOnTriangle(point_, ToGlm(triangle[0]), ToGlm(triangle[1]), ToGlm(triangle[2]));
        distance = std::min(distance, glm::length(point_ - q));
    }

    float distance = std::numeric_limits<float>::infinity();

private:
    glm::vec3 point_;
};

// Boxes, spheres and capsules are solid and give 0 for a point inside. A mesh is a hollow surface,
// so even a point enclosed by it gets the distance to the nearest triangle. The shape is passed
// apart from the proxy so that a body's child can be tested at its current pose. `reach` matters
// to meshes alone: a triangle farther away may be missed and the result infinite.
float SurfaceDistance(const ColliderProxy& proxy, const WorldShape& shape, const glm::vec3& point, float reach) {
    switch (shape.kind) {
        case ColliderKind::Box: {
            // In the box's own frame, clamping gives the nearest point of the box: (3, 0, 0) with
            // half extents of 1 clamps to (1, 0, 0), a distance of 2. A point inside clamps to
            // itself and gives 0.
            const glm::vec3 local = glm::inverse(shape.rotation) * (point - shape.center);
            return glm::length(local - glm::clamp(local, -shape.halfExtents, shape.halfExtents));
        }
        case ColliderKind::Sphere:
            return std::max(0.0f, glm::length(point - shape.center) - shape.radius);
        case ColliderKind::Capsule: {
            const glm::vec3 axis = CapsuleFrame(shape) * glm::vec3(0, 1, 0);
            // The nearest point of the core segment, clamped so that points past an end are
            // measured from that end's centre.
            const float along = std::clamp(glm::dot(point - shape.center, axis), -shape.halfSegment, shape.halfSegment);
            return std::max(0.0f, glm::length(point - (shape.center + axis * along)) - shape.radius);
        }
        case ColliderKind::Mesh: {
            const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(proxy.shapeObject.get());
            const btVector3 local = proxy.object->getWorldTransform().invXform(ToBt(point));
            // A box this large contains the whole sphere of radius `reach`, so the mesh's tree
            // skips distant triangles without losing one that could count. Bullet's object
            // transforms carry no scale, so the local distance equals the world distance.
            const btVector3 extent(reach, reach, reach);
            NearestTriangle nearest(ToGlm(local));
            mesh->processAllTriangles(&nearest, local - extent, local + extent);
            return nearest.distance;
        }
    }
    return std::numeric_limits<float>::infinity();
}

// The broadphase matches bounding boxes only, so each candidate is tested again by its real
// distance to the centre. A body is opened up into its children, so each touching collider is
// recorded by itself.
class OverlapGatherer : public btBroadphaseAabbCallback {
public:
    OverlapGatherer(QueryFilter filter, const glm::vec3& center, float radius, std::vector<RawHit>& hits)
        : filter_(filter), center_(center), radius_(radius), hits_(hits) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const btCollisionObject* object = ObjectOf(proxy);
        if (!filter_.Accepts(object)) return true;
        if (object->getUserIndex() == kColliderTag) {
            const auto* collider = static_cast<ColliderProxy*>(object->getUserPointer());
            Test(*collider, collider->shape);
            return true;
        }
        // A body's shapes are where Bullet has moved the body, not where the last sync saw them.
        const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
        for (ColliderProxy* child : body->children) {
            // Works on a copy, so the pose used for this query does not overwrite the shape stored
            // by the last sync.
            WorldShape shape = child->shape;
            const btTransform pose = object->getWorldTransform() * child->childLocal;
            shape.center = ToGlm(pose.getOrigin());
            shape.rotation = ToGlm(pose.getRotation());
            Test(*child, shape);
        }
        return true;
    }

private:
    void Test(const ColliderProxy& proxy, const WorldShape& shape) {
        const float distance = SurfaceDistance(proxy, shape, center_, radius_ + kTouching);
        // The small margin makes a sphere that exactly touches a surface count in spite of
        // rounding. The hit has no surface point or normal to offer, so it stores the sphere's
        // centre, a zero normal and no triangle.
        if (distance <= radius_ + kTouching)
            hits_.push_back({const_cast<ColliderProxy*>(&proxy), distance, center_, {}, -1});
    }

    QueryFilter filter_;
    glm::vec3 center_;
    float radius_;
    std::vector<RawHit>& hits_;
};

bool InHierarchyOf(const ColliderProxy& candidate, const ColliderProxy& root) {
    return candidate.collider->transform().IsChildOf(root.collider->transform());
}

// Decides at the level of whole Bullet objects for the broadphase, then per collider for hits.
bool MoverMayHit(const WorldState& state, const ColliderProxy& mover, const btCollisionObject* object) {
    if (!object || object == mover.object.get()) return false;
    if (object->getUserIndex() == kColliderTag)
        return state.MoverBlockedBy(mover, *static_cast<const ColliderProxy*>(object->getUserPointer()));
    // A body passes if a single child could block the mover, since the broadphase cannot tell
    // which child will be met. The collectors check the actual child again when a hit arrives.
    if (object->getUserIndex() == kBodyTag)
        for (const ColliderProxy* child : static_cast<const BodyProxy*>(object->getUserPointer())->children)
            if (state.MoverBlockedBy(mover, *child)) return true;
    return false;
}

// Finds the first surface that really stops the capsule. The direction must be unit length,
// because the test against the normal uses a fixed threshold.
class MoverSweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    MoverSweepCollector(const WorldState& state, const ColliderProxy& mover, const glm::vec3& direction)
        : state_(state), mover_(mover), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MoverMayHit(state_, mover_, ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_hitCollisionObject, index);
        if (!proxy || !state_.MoverBlockedBy(mover_, *proxy)) return m_closestHitFraction;
        // The normal points from the surface towards the capsule, so moving into it gives a
        // negative dot product. Moving along X, a wall with normal (-1, 0, 0) gives -1 and blocks,
        // while the floor with normal (0, 1, 0) gives 0 and is passed over, so ground contact does
        // not stop a level walk.
        const glm::vec3 normal = WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, result.m_hitCollisionObject);
        // A surface the capsule moves along or away from does not stop it.
        if (glm::dot(normal, direction_) > -1e-4f) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction || !hit.hit) {
            hit = {true, result.m_hitFraction, ToGlm(result.m_hitPointLocal), normal, proxy};
            m_closestHitFraction = result.m_hitFraction;
        }
        return m_closestHitFraction;
    }

    MoverHit hit;

private:
    const WorldState& state_;
    const ColliderProxy& mover_;
    glm::vec3 direction_;
};

// Nearest hit for the mover's rays. It applies the mover's blocking rules and leaves the hit point
// empty for RayForMover to fill in.
class MoverRayCollector : public btCollisionWorld::RayResultCallback {
public:
    MoverRayCollector(const WorldState& state, const ColliderProxy& mover) : state_(state), mover_(mover) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MoverMayHit(state_, mover_, ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_collisionObject, index);
        if (!proxy || !state_.MoverBlockedBy(mover_, *proxy)) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction || !hit.hit) {
            hit = {true, result.m_hitFraction, {},
                   WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, result.m_collisionObject), proxy};
            m_closestHitFraction = result.m_hitFraction;
        }
        return m_closestHitFraction;
    }

    MoverHit hit;

private:
    const WorldState& state_;
    const ColliderProxy& mover_;
};

// Gathers the colliders the probe penetrates, one entry each, with the deepest contact's depth and
// normal.
class MoverContactCollector : public btCollisionWorld::ContactResultCallback {
public:
    MoverContactCollector(const WorldState& state, const ColliderProxy& mover, const btCollisionObject& probe,
                          std::vector<MoverOverlap>& overlaps)
        : state_(state), mover_(mover), probe_(probe), overlaps_(overlaps) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MoverMayHit(state_, mover_, ObjectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        const float distance = point.getDistance();
        // Bullet can also report contacts that are close but still apart, with a distance of zero
        // or more. Those are not overlaps.
        if (distance >= 0.0f) return 0;
        // Bullet may pass the probe as either object, so the other collider, its index and the
        // sign of the normal all depend on this.
        const bool probeIsA = a->getCollisionObject() == &probe_;
        ColliderProxy* proxy = state_.Resolve((probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA);
        if (!proxy || !state_.MoverBlockedBy(mover_, *proxy)) return 0;
        // Bullet's normal points from B to A.
        const glm::vec3 out = ToGlm(point.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
        // `out` leads from the other collider towards the probe, the way to push the capsule free.
        // For a collider already listed, a deeper contact replaces both depth and normal: 0.01
        // followed by 0.03 leaves 0.03 with the second normal.
        for (MoverOverlap& overlap : overlaps_) {
            if (overlap.proxy != proxy) continue;
            if (-distance > overlap.depth) overlap = {proxy, out, -distance};
            return 0;
        }
        overlaps_.push_back({proxy, out, -distance});
        return 0;
    }

private:
    const WorldState& state_;
    const ColliderProxy& mover_;
    const btCollisionObject& probe_;
    std::vector<MoverOverlap>& overlaps_;
};

}  // namespace

// Must pass before a direction is normalised, since a zero vector would turn into NaN. An infinite
// distance is allowed here and cut later by ReachInWorld. A zero direction or negative distance
// fails silently, while values that are not finite also log a warning, once per world state.
bool WorldState::ValidQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
    if (Finite(origin) && Finite(direction) && !std::isnan(maxDistance)) return glm::length(direction) > 1e-12f && maxDistance >= 0.0f;
    if (!warnedBadQuery) Log::Warning("Physics: a query with an origin, direction or distance that is not a number finds nothing");
    warnedBadQuery = true;
    return false;
}

// Limits a cast to the farthest corner of the broadphase's bounds plus a margin of 1. If that
// corner is 5 away, an infinite cast becomes 6 long and a request for 2 stays 2. The bounds must
// be current, so colliders are synced before this is called.
float WorldState::ReachInWorld(const glm::vec3& origin, float maxDistance) const {
    // Bullet works in single precision: a ray to infinity is cut at the far side of everything.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float farthest = 0.0f;
    // The three low bits of i choose the low or high side on X, Y and Z: i = 5, binary 101, takes
    // high X, low Y and high Z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, glm::length(corner - origin));
    }
    return std::min(maxDistance, farthest + 1.0f);
}

void WorldState::RayHits(const glm::vec3& origin, const glm::vec3& direction, float length, int mask,
                         QueryTriggers triggers, bool nearestOnly, std::vector<RawHit>& hits) const {
    // A cast without length would have no direction for Bullet, so a maximum distance of 0 finds
    // nothing.
    if (length <= 0.0f) return;
    RayCollector collector(*this, {mask, triggers}, nearestOnly, origin, direction, length, hits);
    world.rayTest(ToBt(origin), ToBt(origin + direction * length), collector);
}

void WorldState::OverlapHits(const glm::vec3& center, float radius, int mask, QueryTriggers triggers,
                             std::vector<RawHit>& hits) const {
    // Hits are appended, so the caller clears the list first. They come in broadphase order,
    // unsorted.
    OverlapGatherer gatherer({mask, triggers}, center, radius, hits);
    // The search box gets the same margin as the exact test; a tighter one could drop a collider
    // that just touches.
    const btVector3 reach(radius + kTouching, radius + kTouching, radius + kTouching);
    // Bullet does not declare aabbTest const, hence the cast in this const method.
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(ToBt(center) - reach, ToBt(center) + reach, gatherer);
}

void WorldState::SphereHits(const glm::vec3& origin, float radius, const glm::vec3& direction, float length, int mask,
                            QueryTriggers triggers, bool nearestOnly, std::vector<RawHit>& hits) const {
    // The callers pass the main scratch list as `hits`, so the overlaps need a separate one;
    // sharing it would mix them into the results.
    std::vector<RawHit>& overlaps = overlapScratch;
    overlaps.clear();
    OverlapHits(origin, radius, mask, triggers, overlaps);
    std::vector<ColliderProxy*>& startsInside = proxyScratch;
    startsInside.clear();
    for (const RawHit& overlap : overlaps) startsInside.push_back(overlap.proxy);
    // Sorting by pointer serves the removal of duplicates and the collector's binary search. It
    // does not show in the results, because SortAndMerge breaks ties by collider id.
    std::sort(startsInside.begin(), startsInside.end());
    startsInside.erase(std::unique(startsInside.begin(), startsInside.end()), startsInside.end());

    // A sweep this short is skipped, but overlaps at the start can still be reported below.
    if (length > 1e-6f) {
        btSphereShape sphere(radius);
        SweepCollector collector(*this, {mask, triggers}, nearestOnly, length, startsInside, hits);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                              btTransform(btQuaternion::getIdentity(), ToBt(origin + direction * length)), collector);
    }
    // A nearest query leaves out what the sphere overlaps at its start. The other mode adds each
    // such collider once at distance 0, facing back along the cast.
    if (nearestOnly) return;
    for (ColliderProxy* proxy : startsInside) hits.push_back({proxy, 0.0f, origin, -direction, -1});
}

// Leaves one hit per collider, its nearest, in order of distance with ties settled by id. With ids
// A = 1 and B = 2, the hits A at 5, B at 3 and A at 2 are grouped as A2, A5, B3, reduced to A2,
// B3, and stay in that order.
void WorldState::SortAndMerge(std::vector<RawHit>& hits) {
    const auto nearer = [](const RawHit& a, const RawHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.proxy->id < b.proxy->id;
    };
    std::sort(hits.begin(), hits.end(), [&](const RawHit& a, const RawHit& b) {
        return a.proxy != b.proxy ? a.proxy->id < b.proxy->id : nearer(a, b);
    });
    // std::unique removes neighbours only, so it depends on the sort above having put each
    // collider's hits together with the nearest in front.
    hits.erase(std::unique(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.proxy == b.proxy; }),
               hits.end());
    std::sort(hits.begin(), hits.end(), nearer);
}

RaycastHit WorldState::ToHit(const RawHit& raw) {
    RaycastHit hit;
    hit.collider = raw.proxy->collider;
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    hit.triangleIndex = raw.triangle;
    return hit;
}

bool WorldState::MoverBlockedBy(const ColliderProxy& mover, const ColliderProxy& other) const {
    // The walk up the hierarchy comes last so that cheaper tests can rule a collider out first. An
    // attachment of 0 means no shared owner: without that check, two colliders that both have 0
    // would count as one body and pass through each other.
    return &other != &mover && other.built && !other.trigger && LayersCollide(mover.layer, other.layer) &&
           !Ignored(mover.id, other.id) && !(other.attachment != 0 && other.attachment == mover.attachment) &&
           !InHierarchyOf(other, mover);
}

MoverHit WorldState::SweepMover(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& from,
                                const glm::vec3& to) const {
    const glm::vec3 motion = to - from;
    const float length = glm::length(motion);
    // Too short a motion has no dependable direction, and dividing by its length could give NaN,
    // so the result is an empty hit.
    if (length < 1e-7f) return {};
    MoverSweepCollector collector(*this, mover, motion / length);
    // Identity rotation at both ends keeps the capsule upright for the whole sweep.
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                          btTransform(btQuaternion::getIdentity(), ToBt(to)), collector);
    return collector.hit;
}

MoverHit WorldState::RayForMover(const ColliderProxy& mover, const glm::vec3& from, const glm::vec3& to) const {
    MoverRayCollector collector(*this, mover);
    world.rayTest(ToBt(from), ToBt(to), collector);
    // The collector stores just the fraction, so the point is worked out here from the same
    // segment.
    if (collector.hit.hit) collector.hit.point = from + (to - from) * collector.hit.fraction;
    return collector.hit;
}

void WorldState::MoverOverlaps(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& center,
                               std::vector<MoverOverlap>& overlaps) const {
    // Unlike the other hit gatherers, this one clears the list itself, so callers can reuse one
    // vector.
    overlaps.clear();
    // The probe is a temporary object that is not added to the world, so a trial position can be
    // tested without moving the mover's real collider. The mover's own object is filtered out by
    // MoverMayHit.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    MoverContactCollector collector(*this, mover, probe, overlaps);
    const_cast<DynamicsWorld&>(world).contactTest(&probe, collector);
}

}  // namespace detail

// ---- the world's queries ------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) const {
    if (!state_->ValidQuery(origin, direction, maxDistance)) return false;
    // Syncing comes before ReachInWorld and the cast, because both read the bounds and poses it
    // updates.
    state_->SyncForQuery();
    auto& hits = state_->scratch;
    hits.clear();
    const glm::vec3 unit = glm::normalize(direction);
    state_->RayHits(origin, unit, state_->ReachInWorld(origin, maxDistance), layerMask, triggers, true, hits);
    if (hits.empty()) return false;
    // The caller may pass null to learn just whether something was hit. On a miss the record is
    // left untouched.
    if (hit) *hit = detail::WorldState::ToHit(hits.front());
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggers triggers) const {
    // Cleared before validation, so a refused query leaves an empty list and not the results of an
    // earlier one.
    hits.clear();
    if (!state_->ValidQuery(origin, direction, maxDistance)) return 0;
    state_->SyncForQuery();
    auto& raw = state_->scratch;
    raw.clear();
    const glm::vec3 unit = glm::normalize(direction);
    state_->RayHits(origin, unit, state_->ReachInWorld(origin, maxDistance), layerMask, triggers, false, raw);
    detail::WorldState::SortAndMerge(raw);
    for (const detail::RawHit& r : raw) hits.push_back(detail::WorldState::ToHit(r));
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) const {
    if (!std::isfinite(radius) || radius < 0.0f || !state_->ValidQuery(origin, direction, maxDistance)) return false;
    // A sphere this small is cast as a ray, which also gives the exact hit on boxes, spheres and
    // capsules.
    if (radius < 1e-6f) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    state_->SyncForQuery();
    auto& hits = state_->scratch;
    hits.clear();
    const glm::vec3 unit = glm::normalize(direction);
    state_->SphereHits(origin, radius, unit, state_->ReachInWorld(origin, maxDistance), layerMask, triggers, true, hits);
    if (hits.empty()) return false;
    if (hit) *hit = detail::WorldState::ToHit(hits.front());
    return true;
}

int PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                                QueryTriggers triggers) const {
    hits.clear();
    if (!std::isfinite(radius) || radius < 0.0f || !state_->ValidQuery(origin, direction, maxDistance)) return 0;
    if (radius < 1e-6f) return RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    state_->SyncForQuery();
    auto& raw = state_->scratch;
    raw.clear();
    const glm::vec3 unit = glm::normalize(direction);
    state_->SphereHits(origin, radius, unit, state_->ReachInWorld(origin, maxDistance), layerMask, triggers, false, raw);
    // Overlaps at the start sit at distance 0, so the merge puts them first.
    detail::WorldState::SortAndMerge(raw);
    for (const detail::RawHit& r : raw) hits.push_back(detail::WorldState::ToHit(r));
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggers triggers) const {
    // An overlap has no direction or distance, so harmless values stand in for them and just the
    // centre is really checked.
    if (!std::isfinite(radius) || radius < 0.0f || !state_->ValidQuery(center, glm::vec3(0, 1, 0), 0.0f)) return 0;
    state_->SyncForQuery();
    auto& raw = state_->scratch;
    raw.clear();
    state_->OverlapHits(center, radius, layerMask, triggers, raw);
    detail::WorldState::SortAndMerge(raw);  // nearest surface first
    // The list is sorted before it is cut, so a span that is too small gets the nearest colliders:
    // with 5 found and room for 3, the nearest 3 are written and 3 is returned. Entries beyond the
    // count keep their old values.
    const std::size_t count = std::min(raw.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = raw[i].proxy->collider;
    return static_cast<int>(count);
}

Collider* PhysicsWorld::Tap(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) const {
    if (!state_->ValidQuery(origin, direction, maxDistance)) return nullptr;
    state_->SyncForQuery();
    auto& hits = state_->scratch;
    hits.clear();
    state_->RayHits(origin, glm::normalize(direction), state_->ReachInWorld(origin, maxDistance), layerMask,
                    QueryTriggers::Collide, true, hits);
    if (hits.empty()) return nullptr;
    const detail::ColliderProxy& proxy = *hits.front().proxy;
    // Taken out of the scratch list before any handler runs, because an OnTap that makes a query
    // of its own would overwrite that list.
    Collider* tapped = proxy.collider;
    Ref<GameObject> object(tapped->gameObject());
    // The components are copied into references first, so a handler that adds or removes
    // components does not disturb the loop. A reference that yields null by its turn is skipped.
    std::vector<Ref<Component>> targets;
    for (Component* component : object->GetComponents<Component>()) targets.emplace_back(component);
    for (const Ref<Component>& target : targets)
        if (Component* component = target.Get()) Engine::SafeCall(*component, "OnTap", [component] { component->OnTap(); });
    return tapped;
}

}  // namespace hh
