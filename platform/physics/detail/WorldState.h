#pragma once

// Bullet lives behind this header: only the physics library's own sources include it.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/WorldShape.h"
#include "platform/physics/detail/TriggerOverlap.h"

namespace hh {
class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;
class Scene;
}  // namespace hh

namespace hh::detail {

// What a Bullet object's user pointer points at.
enum ObjectTag : int { kColliderTag = 1, kBodyTag = 2 };

enum class Role {
    Static,    // its own fixed Bullet object, moved only when its transform is
    Follower,  // its own kinematic Bullet object, part of a moving body or a mover
    Child,     // one shape of its Rigidbody's compound
};

struct WorldState;
struct BodyProxy;

struct ColliderProxy {
    WorldState* world = nullptr;
    Collider* collider = nullptr;
    std::int64_t id = 0;
    bool mover = false;
    bool fresh = true;  // registered, never refreshed
    bool built = false;
    Role role = Role::Static;
    BodyProxy* body = nullptr;    // the Rigidbody it moves with
    std::int64_t attachment = 0;  // id of the Rigidbody or mover it moves with; 0 when static
    bool trigger = false;
    int layer = 0;
    WorldShape shape;
    btTransform childLocal = btTransform::getIdentity();  // Child: pose in its body's frame
    std::string problem;  // why it is left out, as last reported
    // What the last refresh read, so that a sync passes over a collider that neither moved nor
    // changed: its transform's version, its shape, trigger flag and layer as set, and the body or
    // mover it was found to move with (kept until bodies, movers or parents change).
    std::uint32_t seenVersion = 0;
    ColliderShape seenShape;
    bool seenTrigger = false;
    int seenLayer = 0;
    std::uint64_t seenHierarchy = 0;
    bool attachmentKnown = false;
    BodyProxy* foundBody = nullptr;
    std::int64_t foundAttachment = 0;
    bool warnedLayer = false;
    bool warnedMeshOnBody = false;
    int wakeSteps = 0;  // standalone objects stay awake this many steps after a move
    std::unique_ptr<btTriangleMesh> mesh;
    std::vector<int> triangleMap;  // Bullet's triangle number to the mesh's own
    std::unique_ptr<btCollisionShape> shapeObject;
    std::unique_ptr<btCollisionObject> object;  // Static and Follower only
};

struct BodyProxy {
    WorldState* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;
    std::int64_t id = 0;
    std::vector<ColliderProxy*> children;
    bool childrenDirty = true;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    // As last applied to Bullet, so that field changes show.
    bool kinematic = false;
    float mass = 0.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool useGravity = true;
    bool freezeRotation = false;
    bool warnedMass = false;
    // The transform's pose as last written or read, to tell a teleport from our own write-back.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t writtenVersion = 0;  // the transform's version when that pose was written or read
    glm::vec3 lastStepPosition{0.0f};
    glm::vec3 stepVelocity{0.0f};  // before the current step, for collision records
};

// A hit as Bullet reported it, before it is sorted and turned into a RaycastHit.
struct RawHit {
    ColliderProxy* proxy = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    int triangle = -1;
};

// Pair of collider ids, smaller first.
using PairKey = std::pair<std::int64_t, std::int64_t>;

struct Contact {
    ColliderProxy* first = nullptr;   // the smaller id
    ColliderProxy* second = nullptr;
    bool trigger = false;
};

// What the mover's sweeps met.
struct MoverHit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // towards the mover
    ColliderProxy* proxy = nullptr;
};

struct MoverOverlap {
    ColliderProxy* proxy = nullptr;
    glm::vec3 normal{0.0f};  // the way out, towards the mover
    float depth = 0.0f;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const WorldState& state) : state_(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const WorldState& state_;
};

// Bullet's world, which brings up to date each step only what a step can move. Everything but a
// falling body stands where the game last placed it, and was given its bounds then (Sync); a body
// carried by its transform that has not moved since the last step keeps no speed.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::vector<std::unique_ptr<BodyProxy>>& bodies)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies_(bodies) {}

    // A new object's bounds are given the margin that every later update gives them.
    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    const std::vector<std::unique_ptr<BodyProxy>>& bodies_;
};

struct WorldState {
    explicit WorldState(Engine* owner);
    ~WorldState();

    // ---- registration and sync (PhysicsWorld.cpp)
    ColliderProxy& Add(Collider& collider);
    void Remove(ColliderProxy& proxy);
    BodyProxy& Add(Rigidbody& rigidbody);
    void Remove(BodyProxy& proxy);
    // Builds what was registered since the last sync; with `everything`, also brings every
    // collider and body up to its transform and fields.
    void Sync(bool everything);
    // Queries sync everything once per frame, and whatever is new at every call.
    void SyncForQuery();
    void Refresh(ColliderProxy& proxy);
    // Puts the body's solid colliders into a new compound, or takes the body out when it has none.
    void RebuildBody(BodyProxy& proxy);
    void Step(float dt);

    bool Collides(const ColliderProxy& a, const ColliderProxy& b) const;
    bool ObjectsCollide(const btCollisionObject& a, const btCollisionObject& b) const;
    bool LayersCollide(int a, int b) const { return ((layerCollision[static_cast<std::size_t>(a)] >> b) & 1u) != 0; }
    bool Ignored(std::int64_t a, std::int64_t b) const;
    ColliderProxy* Resolve(const btCollisionObject* object, int index) const;
    // Drops and re-adds a Bullet object so that its pairs go through the filter again.
    void Reinsert(ColliderProxy& proxy);
    void ReinsertEverything();
    // Forgets the proxy's contacts; returns its trigger partners that are to hear it left.
    std::vector<Ref<Collider>> EndTriggerContactsOf(const ColliderProxy& proxy);
    glm::vec3 VelocityOf(const ColliderProxy& proxy) const;

    // Calls `call` on every component of the collider's object, and of its Rigidbody's object when
    // that is another one.
    void Deliver(const ColliderProxy& proxy, const char* step, const std::function<void(Component&)>& call);
    void DeliverCollision(const ColliderProxy& self, const ColliderProxy& other, Collision record);
    // Tells trigger partners of colliders that left the world, once no delivery is under way.
    void FlushExits();

    // ---- queries (PhysicsQueries.cpp)
    bool ValidQuery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
    float ReachInWorld(const glm::vec3& origin, float maxDistance) const;
    void RayHits(const glm::vec3& origin, const glm::vec3& direction, float length, int mask, QueryTriggers triggers,
                 bool nearestOnly, std::vector<RawHit>& hits) const;
    void SphereHits(const glm::vec3& origin, float radius, const glm::vec3& direction, float length, int mask,
                    QueryTriggers triggers, bool nearestOnly, std::vector<RawHit>& hits) const;
    // Colliders within `radius` of `center`, each once, with the distance from centre to surface.
    void OverlapHits(const glm::vec3& center, float radius, int mask, QueryTriggers triggers,
                     std::vector<RawHit>& hits) const;
    // Nearest first, one hit per collider.
    static void SortAndMerge(std::vector<RawHit>& hits);
    static RaycastHit ToHit(const RawHit& raw);

    // ---- the mover's sweeps (PhysicsQueries.cpp)
    bool MoverBlockedBy(const ColliderProxy& mover, const ColliderProxy& other) const;
    MoverHit SweepMover(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& from,
                        const glm::vec3& to) const;
    // The nearest surface the mover could stand on along a ray.
    MoverHit RayForMover(const ColliderProxy& mover, const glm::vec3& from, const glm::vec3& to) const;
    void MoverOverlaps(const ColliderProxy& mover, const btConvexShape& shape, const glm::vec3& center,
                       std::vector<MoverOverlap>& overlaps) const;

    // Bullet sizes its pools for 4,096 touching pairs and fills them at once (4.4 MB resident); a
    // level has a few hundred, and a pool that runs out takes more from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    Engine* engine;
    // The trigger pairs worked out in closed form, as Bullet's pair cache holds them; declared
    // before Bullet's parts so that it outlives the pairs.
    std::vector<TriggerOverlap*> triggerOverlaps;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, bodies};
    PairFilter filter{*this};

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerCollision;  // bit b of entry a: layers a and b collide
    std::set<PairKey> ignored;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::unordered_map<const GameObject*, BodyProxy*> bodyOf;
    std::unordered_map<const GameObject*, ColliderProxy*> moverOf;
    std::map<PairKey, Contact> contacts;  // trigger overlaps and collisions as of the last step

    struct PendingExit {
        Ref<Collider> partner;
        Ref<Collider> leaving;
    };
    std::vector<PendingExit> pendingExits;
    int delivering = 0;  // deliveries under way, nested

    const Scene* unloadingScene = nullptr;
    std::int64_t syncedFrame = -1;
    PhysicsSyncStats syncStats;
    bool anyFresh = false;
    mutable bool warnedBadQuery = false;
    // Reused by queries so that a query allocates nothing once the game has warmed up.
    mutable std::vector<RawHit> scratch;
    mutable std::vector<RawHit> overlapScratch;
    mutable std::vector<ColliderProxy*> proxyScratch;
};

inline PairKey MakeKey(std::int64_t a, std::int64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace hh::detail
