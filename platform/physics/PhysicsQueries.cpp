#include <algorithm>
#include <cmath>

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

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

struct QueryFilter {
    int mask = LayerMask::kEverything;
    QueryTriggers triggers = QueryTriggers::Collide;

    bool Accepts(const btCollisionObject* object) const {
        if (!object) return false;
        if (object->getUserIndex() == kColliderTag) {
            const auto* proxy = static_cast<const ColliderProxy*>(object->getUserPointer());
            return proxy->built && LayerMask::Contains(mask, proxy->layer) &&
                   !(proxy->trigger && triggers == QueryTriggers::Ignore);
        }
        if (object->getUserIndex() == kBodyTag) {
            // A body's children share its object, hence its layer, and are never triggers.
            const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->children;
            return !children.empty() && LayerMask::Contains(mask, children.front()->layer);
        }
        return false;
    }
};

int TriangleOf(const ColliderProxy& proxy, int bulletIndex) {
    if (proxy.shape.kind != ColliderKind::Mesh || bulletIndex < 0 ||
        static_cast<std::size_t>(bulletIndex) >= proxy.triangleMap.size())
        return -1;
    return proxy.triangleMap[static_cast<std::size_t>(bulletIndex)];
}

glm::vec3 WorldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* object) {
    const btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return ToGlm(world.fuzzyZero() ? world : world.normalized());
}

class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const WorldState& state, QueryFilter filter, bool nearestOnly, const glm::vec3& origin,
                 const glm::vec3& direction, float length, std::vector<RawHit>& hits)
        : state_(state), filter_(filter), nearestOnly_(nearestOnly), origin_(origin), direction_(direction),
          length_(length), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_collisionObject, index);
        if (!proxy) return m_closestHitFraction;
        const float distance = result.m_hitFraction * length_;
        const RawHit hit{proxy, distance, origin_ + direction_ * distance,
                         WorldNormal(result.m_hitNormalLocal, normalInWorldSpace, result.m_collisionObject),
                         TriangleOf(*proxy, index)};
        if (!nearestOnly_) {
            hits_.push_back(hit);
            return m_closestHitFraction;
        }
        if (result.m_hitFraction < m_closestHitFraction || hits_.empty()) {
            hits_.assign(1, hit);
            m_closestHitFraction = result.m_hitFraction;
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

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const WorldState& state, QueryFilter filter, bool nearestOnly, float length,
                   const std::vector<ColliderProxy*>& skipped, std::vector<RawHit>& hits)
        : state_(state), filter_(filter), nearestOnly_(nearestOnly), length_(length), skipped_(skipped), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_hitCollisionObject, index);
        if (!proxy || std::binary_search(skipped_.begin(), skipped_.end(), proxy)) return m_closestHitFraction;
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

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const WorldState& state, QueryFilter filter, const btCollisionObject& probe, std::vector<RawHit>& hits)
        : state_(state), filter_(filter), probe_(probe), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(ObjectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (point.getDistance() > kTouching) return 0;
        const bool probeIsA = a->getCollisionObject() == &probe_;
        ColliderProxy* proxy = state_.Resolve((probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA);
        if (proxy) hits_.push_back({proxy, point.getDistance(), ToGlm(point.getPositionWorldOnB()), {}, -1});
        return 0;
    }

private:
    const WorldState& state_;
    QueryFilter filter_;
    const btCollisionObject& probe_;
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
    if (object->getUserIndex() == kBodyTag)
        for (const ColliderProxy* child : static_cast<const BodyProxy*>(object->getUserPointer())->children)
            if (state.MoverBlockedBy(mover, *child)) return true;
    return false;
}

class MoverSweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    MoverSweepCollector(const WorldState& state, const ColliderProxy& mover, const glm::vec3& direction)
        : state_(state), mover_(mover), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MoverMayHit(state_, mover_, ObjectOf(proxy)); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* proxy = state_.Resolve(result.m_hitCollisionObject, index);
        if (!proxy || !state_.MoverBlockedBy(mover_, *proxy)) return m_closestHitFraction;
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

class MoverContactCollector : public btCollisionWorld::ContactResultCallback {
public:
    MoverContactCollector(const WorldState& state, const ColliderProxy& mover, const btCollisionObject& probe,
                          std::vector<MoverOverlap>& overlaps)
        : state_(state), mover_(mover), probe_(probe), overlaps_(overlaps) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MoverMayHit(state_, mover_, ObjectOf(proxy)); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        const float distance = point.getDistance();
        if (distance >= 0.0f) return 0;
        const bool probeIsA = a->getCollisionObject() == &probe_;
        ColliderProxy* proxy = state_.Resolve((probeIsA ? b : a)->getCollisionObject(), probeIsA ? indexB : indexA);
        if (!proxy || !state_.MoverBlockedBy(mover_, *proxy)) return 0;
        // Bullet's normal points from B to A.
        const glm::vec3 out = ToGlm(point.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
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

bool WorldState::ValidQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
    if (Finite(origin) && Finite(direction) && !std::isnan(maxDistance)) return glm::length(direction) > 1e-12f && maxDistance >= 0.0f;
    if (!warnedBadQuery) Log::Warning("Physics: a query with an origin, direction or distance that is not a number finds nothing");
    warnedBadQuery = true;
    return false;
}

float WorldState::ReachInWorld(const glm::vec3& origin, float maxDistance) const {
    // Bullet works in single precision: a ray to infinity is cut at the far side of everything.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, glm::length(corner - origin));
    }
    return std::min(maxDistance, farthest + 1.0f);
}

void WorldState::RayHits(const glm::vec3& origin, const glm::vec3& direction, float length, int mask,
                         QueryTriggers triggers, bool nearestOnly, std::vector<RawHit>& hits) const {
    if (length <= 0.0f) return;
    RayCollector collector(*this, {mask, triggers}, nearestOnly, origin, direction, length, hits);
    world.rayTest(ToBt(origin), ToBt(origin + direction * length), collector);
}

void WorldState::OverlapHits(const glm::vec3& center, float radius, int mask, QueryTriggers triggers,
                             std::vector<RawHit>& hits) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(*this, {mask, triggers}, probe, hits);
    // contactTest takes a mutable world for no reason of ours; it changes nothing we keep.
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&probe, collector);
}

void WorldState::SphereHits(const glm::vec3& origin, float radius, const glm::vec3& direction, float length, int mask,
                            QueryTriggers triggers, bool nearestOnly, std::vector<RawHit>& hits) const {
    std::vector<RawHit>& overlaps = overlapScratch;
    overlaps.clear();
    OverlapHits(origin, radius, mask, triggers, overlaps);
    std::vector<ColliderProxy*>& startsInside = proxyScratch;
    startsInside.clear();
    for (const RawHit& overlap : overlaps) startsInside.push_back(overlap.proxy);
    std::sort(startsInside.begin(), startsInside.end());
    startsInside.erase(std::unique(startsInside.begin(), startsInside.end()), startsInside.end());

    if (length > 1e-6f) {
        btSphereShape sphere(radius);
        SweepCollector collector(*this, {mask, triggers}, nearestOnly, length, startsInside, hits);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                              btTransform(btQuaternion::getIdentity(), ToBt(origin + direction * length)), collector);
    }
    if (nearestOnly) return;
    for (ColliderProxy* proxy : startsInside) hits.push_back({proxy, 0.0f, origin, -direction, -1});
}

void WorldState::SortAndMerge(std::vector<RawHit>& hits) {
    const auto nearer = [](const RawHit& a, const RawHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.proxy->id < b.proxy->id;
    };
    std::sort(hits.begin(), hits.end(), [&](const RawHit& a, const RawHit& b) {
        return a.proxy != b.proxy ? a.proxy->id < b.proxy->id : nearer(a, b);
    });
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
    return &other != &mover && other.built && !other.trigger && LayersCollide(mover.layer, other.layer) &&
           !Ignored(mover.id, other.id) && !(other.attachment != 0 && other.attachment == mover.attachment) &&
           !InHierarchyOf(other, mover);
}

MoverHit WorldState::SweepMover(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& from,
                                const glm::vec3& to) const {
    const glm::vec3 motion = to - from;
    const float length = glm::length(motion);
    if (length < 1e-7f) return {};
    MoverSweepCollector collector(*this, mover, motion / length);
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                          btTransform(btQuaternion::getIdentity(), ToBt(to)), collector);
    return collector.hit;
}

void WorldState::MoverOverlaps(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& center,
                               std::vector<MoverOverlap>& overlaps) const {
    overlaps.clear();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    MoverContactCollector collector(*this, mover, probe, overlaps);
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&probe, collector);
}

}  // namespace detail

// ---- the world's queries ------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) const {
    if (!state_->ValidQuery(origin, direction, maxDistance)) return false;
    state_->SyncForQuery();
    auto& hits = state_->scratch;
    hits.clear();
    const glm::vec3 unit = glm::normalize(direction);
    state_->RayHits(origin, unit, state_->ReachInWorld(origin, maxDistance), layerMask, triggers, true, hits);
    if (hits.empty()) return false;
    if (hit) *hit = detail::WorldState::ToHit(hits.front());
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int layerMask, QueryTriggers triggers) const {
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
    detail::WorldState::SortAndMerge(raw);
    for (const detail::RawHit& r : raw) hits.push_back(detail::WorldState::ToHit(r));
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggers triggers) const {
    if (!std::isfinite(radius) || radius < 0.0f || !state_->ValidQuery(center, glm::vec3(0, 1, 0), 0.0f)) return 0;
    state_->SyncForQuery();
    auto& raw = state_->scratch;
    raw.clear();
    state_->OverlapHits(center, radius, layerMask, triggers, raw);
    // Nearest surface first: the distance from the centre to the collider is the radius plus the
    // contact's (negative) separation.
    for (detail::RawHit& r : raw) r.distance = std::max(0.0f, radius + r.distance);
    detail::WorldState::SortAndMerge(raw);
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
    Collider* tapped = proxy.collider;
    Ref<GameObject> object(tapped->gameObject());
    std::vector<Ref<Component>> targets;
    for (Component* component : object->GetComponents<Component>()) targets.emplace_back(component);
    for (const Ref<Component>& target : targets)
        if (Component* component = target.Get()) Engine::SafeCall(*component, "OnTap", [component] { component->OnTap(); });
    return tapped;
}

}  // namespace hh
