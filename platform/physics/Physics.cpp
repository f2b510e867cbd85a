/*
 * Turns static calls into calls on the current PhysicsWorld. A call looks the world up afresh
 * through World(), so no pointer is kept across engine runs, and forwards its arguments; the world
 * does the checking and the search. Where World() returns null, the caller gets a neutral answer:
 * no hits, nothing ignored, default gravity. Calls that would change a setting are then dropped
 * and not remembered for a later world.
 */
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

PhysicsWorld* World() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) return world;
    // Once per engine run, so that a scene without physics does not flood the log.
    static std::uint64_t warnedRun = 0;
    const Engine* engine = Engine::CurrentOrNull();
    const std::uint64_t run = engine ? engine->RunId() : 0;
    // The stored value is run + 1, so 0 can mean no warning yet even when run itself is 0. With no
    // engine, the first call compares 0 with 1, warns and stores 1; the next finds 1 and stays
    // silent.
    if (warnedRun != run + 1) {
        Log::Warning("Physics: the engine has no PhysicsWorld; queries find nothing");
        warnedRun = run + 1;
    }
    return nullptr;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    const PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // Cleared before the lookup, so a miss or an absent world does not leave the caller with the
    // hit of an earlier call.
    hit = {};
    const PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (const PhysicsWorld* world = World()) world->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    hit = {};
    const PhysicsWorld* world = World();
    return world && world->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    if (const PhysicsWorld* world = World())
        world->SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggers triggers) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
    hit = {};
    const PhysicsWorld* world = World();
    // The unnormalised segment serves as the direction and its length as the limit: from (0, 0, 1)
    // to (0, 0, 5) gives direction (0, 0, 4) and a reach of 4.
    const glm::vec3 segment = end - start;
    const float length = glm::length(segment);
    // Written as a negated test so that a length that is not a number is refused along with zero.
    if (!world || !(length > 0.0f)) return false;
    return world->Raycast(start, segment, &hit, length, layerMask, triggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                           QueryTriggers triggers) {
    const PhysicsWorld* world = World();
    // With no world the entries of results are left as they were, so read no further than the
    // returned count.
    return world ? world->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* world = World()) world->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    const PhysicsWorld* world = World();
    return world && world->GetIgnoreCollision(a, b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = World();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::Gravity() {
    const PhysicsWorld* world = World();
    // Gives code that reads gravity a usable downward pull even without a world; a value passed to
    // SetGravity in that state is lost.
    return world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

Collider* Physics::Tap(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    const PhysicsWorld* world = World();
    return world ? world->Tap(origin, direction, maxDistance, layerMask) : nullptr;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = World()) world->SyncTransforms();
}

}  // namespace hh
