/*
 * Keeps a Bullet dynamics world matched to the game's colliders and rigidbodies, steps it, and
 * turns the contacts into trigger and collision calls. Registering a component creates a proxy and
 * flags it fresh; Sync later reads the transforms, and Refresh builds, moves or tears down the
 * Bullet objects. Step runs a full Sync, advances Bullet, writes dynamic poses back to the
 * transforms, then compares this step's pairs with the stored contacts and delivers the
 * differences. Handlers may remove colliders midway, so events are rechecked before each delivery
 * and exits raised by removals are queued. Queries go through SyncForQuery before they read the
 * world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldState.h"

namespace hh {
namespace detail {
namespace {

// Upper limit for a box's margin; it applies once the thinnest half extent reaches 0.2, since a
// fifth of that is 0.04.
constexpr float kBoxMargin = 0.04f;
constexpr float kMeshMargin = 0.01f;
// Steps for which a standalone object stays active after it was built, moved or reinserted; Step
// counts this down and then puts the object to sleep.
constexpr int kWakeSteps = 2;
// Limit on the contact points recorded per collider pair in one step. Points beyond it still count
// when deciding whether the pair touches.
constexpr int kMaxContactPoints = 4;

// Pose of the shape's own centre, which can differ from the object's origin that ObjectPose gives.
btTransform PoseOf(const WorldShape& shape) { return btTransform(ToBt(shape.rotation), ToBt(shape.center)); }

btTransform ObjectPose(const Transform& transform) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// For a mesh this also fills proxy.mesh and proxy.triangleMap. The returned shape reads its
// triangles through a bare pointer to proxy.mesh, so the mesh must outlive the shape.
std::unique_ptr<btCollisionShape> CreateShape(ColliderProxy& proxy) {
    const WorldShape& s = proxy.shape;
    switch (s.kind) {
        case ColliderKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // The margin sits inside the box; a thin box needs a thinner one to keep its shape.
            const float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // Half extents of 1, 0.05 and 1 give min(0.04, 0.05 * 0.2) = 0.01.
            box->setMargin(std::min(kBoxMargin, thinnest * 0.2f));
            return box;
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderKind::Capsule:
            // Without a straight middle part a capsule is just a sphere, whatever its axis.
            if (s.halfSegment < 1e-6f) return std::make_unique<btSphereShape>(s.radius);
            // Bullet's capsule height leaves out the two caps: radius 0.5 and halfSegment 0.5 pass
            // a height of 1, for a capsule 2 long in all.
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2.0f * s.halfSegment);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2.0f * s.halfSegment);
            return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
        case ColliderKind::Mesh: {
            proxy.mesh = std::make_unique<btTriangleMesh>();
            proxy.triangleMap.clear();
            const std::vector<glm::vec3>& vertices = *s.vertices;
            const std::vector<int>& indices = *s.indices;
            // The scale is baked into the vertices, so the Bullet shape itself carries no scaling.
            // Indices are used as they come; Refresh runs CheckMesh on new geometry before it
            // reaches Build.
            const auto scaled = [&](int i) { return ToBt(vertices[static_cast<std::size_t>(i)] * s.scale); };
            // One or two indices left over at the end are ignored: 7 indices make two triangles.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const btVector3 a = scaled(indices[i]), b = scaled(indices[i + 1]), c = scaled(indices[i + 2]);
                if ((b - a).cross(c - a).length2() < 1e-12f) continue;  // Bullet's tree chokes on slivers
                proxy.mesh->addTriangle(a, b, c);
                // Skipped slivers shift Bullet's numbering, so this maps it back to the source. If
                // the second of three triangles is dropped, the map is {0, 2} and Bullet's
                // triangle 1 is source triangle 2.
                proxy.triangleMap.push_back(static_cast<int>(i / 3));
            }
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(proxy.mesh.get(), true);
            mesh->setMargin(kMeshMargin);
            return mesh;
        }
    }
    return nullptr;
}

// Works from the current world transforms, not from the bounds stored in the broadphase, which may
// be older. Only one box is widened, so gaps of up to 0.05 along each axis still count as overlap.
bool AabbsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 aMin, aMax, bMin, bMax;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), aMin, aMax);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), bMin, bMax);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    return TestAabbAgainstAabb2(aMin - slack, aMax + slack, bMin, bMax);
}

float DampingPerSecond(float drag) {
    // Bullet keeps (1 - damping)^dt of the speed per step; the game's drag keeps 1 / (1 + drag dt).
    if (!std::isfinite(drag) || drag <= 0.0f) return 0.0f;
    const float dt = PhysicsWorld::kFixedStep;
    // Solves (1 - damping)^dt = 1 / (1 + drag dt) for damping. With drag 1 and a step of 0.02, 1 /
    // 1.02 to the power 50 is about 0.37, so damping is about 0.63.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

bool InHierarchyOf(const ColliderProxy& candidate, const ColliderProxy& root) {
    return candidate.collider->transform().IsChildOf(root.collider->transform());
}

// Bullet skips pairs whose two objects are both inactive, so a changed object has to be active for
// its contacts to be worked out again. The state is set directly because a plain activate() leaves
// static and kinematic objects as they are.
void Wake(ColliderProxy& proxy) {
    proxy.wakeSteps = kWakeSteps;
    if (proxy.object) proxy.object->setActivationState(ACTIVE_TAG);
}

}  // namespace

// Takes the place of Bullet's group and mask test. It is asked when a pair enters the pair cache
// and the answer then sticks, so a change of rules needs the objects reinserted.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    return objectA && objectB && state_.ObjectsCollide(*objectA, *objectB);
}

// Bullet inserts an object with its tight bounds. updateSingleAabb adds the contact threshold to
// them, and updateAabbs below would not make up for it on static or kinematic objects.
void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    updateSingleAabb(object);
}

// Static and kinematic objects are passed over even when an update is forced. Code that moves one
// must call updateSingleAabb itself, as Repose and SyncBodyPose do.
void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isStaticOrKinematicObject()) continue;
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

// Gives kinematic bodies a speed from the distance between their interpolation pose, where the
// last step left them, and their world pose, where the game has put them since. Dynamic bodies
// take their speed from the simulation and are skipped.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // The speed is a distance divided by this time.
    if (timeStep == btScalar(0)) return;
    for (const auto& proxy : bodies_) {
        btRigidBody* body = proxy->body.get();
        if (!body || !proxy->inWorld || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
            // Where it stood at the last step: no speed, and nothing to work out.
            const btVector3 zero(0, 0, 0);
            // Without this, a body that moved in the last step and then stopped would keep its old
            // speed and go on pushing what it touches.
            body->setLinearVelocity(zero);
            body->setAngularVelocity(zero);
            body->setInterpolationLinearVelocity(zero);
            body->setInterpolationAngularVelocity(zero);
            continue;
        }
        body->saveKinematicState(timeStep);
    }
}

WorldState::WorldState(Engine* owner) : engine(owner) {
    // One row per layer and one bit per other layer; all bits set means that every layer collides
    // with every other.
    layerCollision.fill(~std::uint32_t{0});
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&TriggerNearCallback);
    world.setGravity(ToBt(gravity));
    // Sleeping and static objects keep their bounds until we move them ourselves.
    world.setForceUpdateAllAabbs(false);
}

// Bullet holds bare pointers to the objects, so each leaves the world before it is freed.
WorldState::~WorldState() {
    for (auto& proxy : colliders) {
        if (proxy->object) world.removeCollisionObject(proxy->object.get());
        proxy->object.reset();
    }
    for (auto& body : bodies)
        if (body->body && body->inWorld) world.removeRigidBody(body->body.get());
    // The pair cache points at a member of this object, so it must let go before the members are
    // destroyed.
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

// ---- registration -----------------------------------------------------------------------------

ColliderProxy& WorldState::Add(Collider& collider) {
    // No Bullet object is made here. The next Sync reads the transform and builds the shape, so a
    // collider can be registered before its object is fully set up.
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->world = this;
    proxy->collider = &collider;
    proxy->id = collider.InstanceId();
    proxy->mover = dynamic_cast<const CharacterMover*>(&collider) != nullptr;
    // The proxy lives on the heap, so this reference stays good after the pointer moves into the
    // vector and when the vector grows.
    ColliderProxy& ref = *proxy;
    collider.proxy_ = &ref;
    colliders.push_back(std::move(proxy));
    if (ref.mover) {
        moverOf.emplace(&collider.gameObject(), &ref);
        // The mover's object and children now move with it.
        for (auto& p : colliders) p->fresh = true;
    }
    // Lets SyncForQuery pick up the newcomer within a frame that has already been synced.
    anyFresh = true;
    return ref;
}

// The order matters: end the contacts, leave the Bullet world, rebuild the body without this
// shape, free the proxy, and only then call handlers. After the inner block `proxy` is gone and
// just `collider` may be used.
void WorldState::Remove(ColliderProxy& proxy) {
    Collider& collider = *proxy.collider;
    collider.proxy_ = nullptr;
    // Out of the world first, told last: what the partners' handlers do cannot reach this proxy.
    const std::vector<Ref<Collider>> partners = EndTriggerContactsOf(proxy);
    if (proxy.role == Role::Child && proxy.body) std::erase(proxy.body->children, &proxy);
    if (proxy.object) world.removeCollisionObject(proxy.object.get());
    if (proxy.mover) {
        const auto it = moverOf.find(&collider.gameObject());
        // A second mover on the same object does not replace the first in the map, so only the
        // registered one may erase the entry.
        if (it != moverOf.end() && it->second == &proxy) moverOf.erase(it);
        for (auto& p : colliders) p->fresh = true;
        anyFresh = true;
    }
    // The compound may still hold this shape: rebuild it before the shape goes.
    BodyProxy* body = proxy.role == Role::Child ? proxy.body : nullptr;
    {
        // Moves ownership out of the vector, which leaves a null for the next line to erase. The
        // proxy and its shape stay alive until the end of this block, after RebuildBody has
        // dropped the old compound.
        auto owned = std::move(*std::find_if(colliders.begin(), colliders.end(),
                                             [&](const auto& p) { return p.get() == &proxy; }));
        std::erase_if(colliders, [](const auto& p) { return !p; });
        if (body) RebuildBody(*body);
    }
    for (const Ref<Collider>& partner : partners) pendingExits.push_back({partner, Ref<Collider>(collider)});
    // Inside a handler the exits stay queued, and the outermost Deliver flushes them when it ends.
    if (delivering == 0) FlushExits();
}

// Each entry is copied and erased before its delivery, because a handler can queue more exits and
// the nested Deliver flushes them itself. A partner that has left physics hears nothing, while the
// leaving collider need only still exist.
void WorldState::FlushExits() {
    while (!pendingExits.empty()) {
        const PendingExit exit = pendingExits.front();
        pendingExits.erase(pendingExits.begin());
        Collider* partner = exit.partner.Get();
        Collider* leaving = exit.leaving.Get();
        if (partner && partner->proxy_ && leaving)
            Deliver(*partner->proxy_, "OnTriggerExit", [leaving](Component& c) { c.OnTriggerExit(*leaving); });
    }
}

BodyProxy& WorldState::Add(Rigidbody& rigidbody) {
    auto proxy = std::make_unique<BodyProxy>();
    proxy->world = this;
    proxy->rigidbody = &rigidbody;
    proxy->object = &rigidbody.gameObject();
    proxy->id = rigidbody.InstanceId();
    BodyProxy& ref = *proxy;
    rigidbody.proxy_ = &ref;
    // emplace keeps the first body of an object. The second gets a proxy too, but no collider
    // finds it through the map, so it has no children and RebuildBody makes no Bullet body for it.
    if (!bodyOf.emplace(ref.object, &ref).second)
        Log::Warning(rigidbody.DisplayName() + ": the object already has a Rigidbody; this one is ignored");
    bodies.push_back(std::move(proxy));
    // Any collider on or below this object may now belong to it, and a fresh one looks up its
    // attachment again.
    for (auto& p : colliders) p->fresh = true;
    anyFresh = true;
    return ref;
}

// Stores the current speeds in the component, so that RebuildBody can start from them if the
// component is registered again.
void WorldState::Remove(BodyProxy& proxy) {
    Rigidbody& rigidbody = *proxy.rigidbody;
    rigidbody.proxy_ = nullptr;
    if (proxy.body) {
        rigidbody.velocity_ = ToGlm(proxy.body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToGlm(proxy.body->getAngularVelocity());
        if (proxy.inWorld) world.removeRigidBody(proxy.body.get());
    }
    // Its colliders become static (or follow a parent's body) at the next sync.
    for (auto& p : colliders) {
        if (p->body != &proxy) continue;
        // Not done through Teardown, which would rebuild the very body that is being removed.
        if (p->role == Role::Child) {
            p->shapeObject.reset();
            p->built = false;
        }
        // Followers hold this pointer as well as children, and it would dangle.
        p->body = nullptr;
    }
    const auto it = bodyOf.find(proxy.object);
    if (it != bodyOf.end() && it->second == &proxy) bodyOf.erase(it);
    std::erase_if(bodies, [&](const auto& b) { return b.get() == &proxy; });
    // Being fresh also makes Refresh look up foundBody again, which could still point at the freed
    // proxy.
    for (auto& p : colliders) p->fresh = true;
    anyFresh = true;
}

// ---- building and syncing ---------------------------------------------------------------------

namespace {

// A sleeping body does not notice that its support has gone or that something was put against it.
// This must run while the object is at the place in question: before a removal, after an
// insertion, and on both sides of a move.
void WakeBodiesAround(WorldState& state, const btCollisionObject& object) {
    for (const auto& body : state.bodies) {
        btRigidBody* rb = body->body.get();
        if (!rb || !body->inWorld || body->kinematic || rb->isActive()) continue;
        if (AabbsOverlap(object, *rb)) rb->activate(true);
    }
}

// Compares the component's public settings with the copies in the proxy, which record what Bullet
// was last given, and passes on the differences. `force` passes on everything, for a body that is
// new or has a new compound.
void ApplyBodyParams(WorldState& state, BodyProxy& proxy, bool force) {
    Rigidbody& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    float mass = rigidbody.mass;
    // Also catches NaN and infinity. The warning comes once per proxy, while the substitute mass
    // is used on every pass.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        if (!proxy.warnedMass)
            Log::Warning(rigidbody.DisplayName() + ": mass must be above 0; the body weighs 1 instead");
        proxy.warnedMass = true;
        mass = 1.0f;
    }
    const bool kinematic = rigidbody.isKinematic;
    if (force || kinematic != proxy.kinematic || mass != proxy.mass) {
        // Bullet sorts bodies by their mass and flags when they are added, so these change while
        // the body is out of the world.
        if (proxy.inWorld) state.world.removeRigidBody(&body);
        if (kinematic) {
            // A mass of zero makes a body immovable for Bullet; the kinematic flag tells it that
            // the game moves the body.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            proxy.compound->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // With `force` set the compound has been replaced, which is no letting go, and the
            // speed carries on.
            if (proxy.kinematic && !force) {
                // Let go of: it starts from rest where it was held.
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
            // Small props dropped from a height must not pass through a thin floor in one step.
            btVector3 lo, hi;
            proxy.compound->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
            // Swept collision starts once a step covers half the thinnest extent, using a sphere
            // that fits inside. An extent of 0.2 gives a threshold of 0.1 and a radius of 0.08.
            body.setCcdMotionThreshold(thinnest * 0.5f);
            body.setCcdSweptSphereRadius(thinnest * 0.4f);
        }
        // setMassProps sets the inertia along the body's own axes; this turns it into world axes
        // for the current rotation.
        body.updateInertiaTensor();
        state.world.addRigidBody(&body);
        proxy.inWorld = true;
        proxy.kinematic = kinematic;
        proxy.mass = mass;
        // Adding a body without mass puts it to sleep, and saveKinematicState skips sleeping ones.
        body.activate(true);
        // A kinematic body was given zero gravity. When it is let go with useGravity unchanged,
        // the comparison below would see no difference and the body would float.
        force = true;
    }
    if (force || rigidbody.useGravity != proxy.useGravity) {
        proxy.useGravity = rigidbody.useGravity;
        body.setGravity(proxy.useGravity && !kinematic ? ToBt(state.gravity) : btVector3(0, 0, 0));
    }
    if (force || rigidbody.drag != proxy.drag || rigidbody.angularDrag != proxy.angularDrag) {
        proxy.drag = rigidbody.drag;
        proxy.angularDrag = rigidbody.angularDrag;
        body.setDamping(DampingPerSecond(proxy.drag), DampingPerSecond(proxy.angularDrag));
    }
    if (force || rigidbody.freezeRotation != proxy.freezeRotation) {
        proxy.freezeRotation = rigidbody.freezeRotation;
        // A factor of zero blocks new torque but not the spin the body already has, so that is
        // cleared separately.
        body.setAngularFactor(proxy.freezeRotation ? 0.0f : 1.0f);
        if (proxy.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Carries a game-side move into Bullet. Step records the pose it writes to the transform, so the
// simulation's own moves do not come back here as teleports.
void SyncBodyPose(WorldState& state, BodyProxy& proxy) {
    const Transform& transform = proxy.object->transform;
    if (transform.Version() == proxy.writtenVersion) return;  // not moved since written or read
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    proxy.writtenVersion = transform.Version();
    // The version can change while position and rotation end up the same; such a body must not be
    // woken or counted.
    if (position == proxy.writtenPosition && rotation == proxy.writtenRotation) return;
    ++state.syncStats.bodiesWritten;
    btRigidBody& body = *proxy.body;
    const btTransform pose(ToBt(rotation), ToBt(position));
    body.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, from which saveKinematicState gets the
    // speed: from x = 1 to x = 1.1 in a step of 0.02 is 5 units per second.
    if (!proxy.kinematic) body.setInterpolationWorldTransform(pose);  // a teleport, not a motion
    body.activate(true);
    // Queries before the next step must find it where it now is.
    state.world.updateSingleAabb(&body);
    proxy.writtenPosition = position;
    proxy.writtenRotation = rotation;
}

}  // namespace

// Makes the compound anew from the current children. The Bullet body exists only while there are
// children: it is created with the first and dropped with the last.
void WorldState::RebuildBody(BodyProxy& proxy) {
    WorldState& state = *this;
    proxy.childrenDirty = false;
    if (proxy.body && proxy.inWorld) {
        state.world.removeRigidBody(proxy.body.get());
        proxy.inWorld = false;
    }
    if (proxy.children.empty()) {
        if (proxy.body) {
            // Keeps the speed in the component, so that a body which loses its last collider and
            // later gains one carries on from there.
            proxy.rigidbody->velocity_ = ToGlm(proxy.body->getLinearVelocity());
            proxy.rigidbody->angularVelocity_ = ToGlm(proxy.body->getAngularVelocity());
        }
        proxy.body.reset();
        proxy.compound.reset();
        return;
    }
    auto compound = std::make_unique<btCompoundShape>();
    // The compound's child index equals the position in `children`, which Resolve relies on to
    // turn a contact back into its collider.
    for (ColliderProxy* child : proxy.children) compound->addChildShape(child->childLocal, child->shapeObject.get());
    if (!proxy.body) {
        const Transform& transform = proxy.object->transform;
        // The mass of 0 is a placeholder until ApplyBodyParams sets the real one. Without a motion
        // state, Bullet's world transform is the one place where the pose is read and written.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
        info.m_friction = 0.6f;
        info.m_rollingFriction = 0.01f;
        info.m_spinningFriction = 0.01f;
        proxy.body = std::make_unique<btRigidBody>(info);
        proxy.body->setUserPointer(&proxy);
        proxy.body->setUserIndex(kBodyTag);
        const btTransform pose = ObjectPose(transform);
        proxy.body->setWorldTransform(pose);
        proxy.body->setInterpolationWorldTransform(pose);
        // addRigidBody would otherwise give the body the world's gravity at each insertion and
        // undo useGravity.
        proxy.body->setFlags(proxy.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Recording the pose just used keeps the next SyncBodyPose from treating it as a move.
        proxy.writtenPosition = transform.Position();
        proxy.writtenRotation = transform.Rotation();
        proxy.writtenVersion = transform.Version();
        // Otherwise a kinematic body's first stepVelocity would include the jump from an unrelated
        // position.
        proxy.lastStepPosition = proxy.writtenPosition;
        proxy.kinematic = proxy.rigidbody->isKinematic;
        // ApplyBodyParams computes inertia and bounds from proxy.compound, so it has to be in
        // place first.
        proxy.compound = std::move(compound);
        ApplyBodyParams(state, proxy, true);
        if (!proxy.kinematic) {
            // Set after ApplyBodyParams, which has given the body its mass and put it in the
            // world. A kinematic body gets its speed from its moves instead.
            proxy.body->setLinearVelocity(ToBt(proxy.rigidbody->velocity_));
            proxy.body->setAngularVelocity(ToBt(proxy.rigidbody->angularVelocity_));
        }
        return;
    }
    // The body switches to the new shape before the assignment below frees the old one.
    proxy.body->setCollisionShape(compound.get());
    proxy.compound = std::move(compound);
    ApplyBodyParams(state, proxy, true);
}

namespace {

// Undoes Build according to the role and body stored in the proxy, so callers must run it before
// they overwrite those. Does nothing for a collider that is not built.
void Teardown(WorldState& state, ColliderProxy& proxy) {
    if (!proxy.built) return;
    if (proxy.object) {
        // Done while the object still has its place, so that whatever rested on it wakes and
        // falls.
        WakeBodiesAround(state, *proxy.object);
        state.world.removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    }
    if (proxy.role == Role::Child && proxy.body) {
        std::erase(proxy.body->children, &proxy);
        // The compound holds a bare pointer to this shape, so it is rebuilt at once and not left
        // to childrenDirty: the shape is freed right below.
        state.RebuildBody(*proxy.body);
    }
    proxy.shapeObject.reset();
    proxy.mesh.reset();
    proxy.triangleMap.clear();
    proxy.built = false;
}

btTransform ChildLocal(const ColliderProxy& proxy) {
    // Turns the shape's world pose into the body's frame. A body at (1, 0, 0) and a shape at (1,
    // 0.5, 0), both unrotated, give (0, 0.5, 0).
    return ObjectPose(proxy.body->object->transform).inverse() * PoseOf(proxy.shape);
}

// Expects role, body, trigger and shape to be set in the proxy already. A child gets no object of
// its own and becomes part of its body's compound.
void Build(WorldState& state, ColliderProxy& proxy) {
    proxy.shapeObject = CreateShape(proxy);
    proxy.shapeObject->setUserPointer(&proxy);
    proxy.built = true;
    if (proxy.role == Role::Child) {
        proxy.childLocal = ChildLocal(proxy);
        proxy.body->children.push_back(&proxy);
        // Sync rebuilds the compound after all colliders are refreshed, so a body with five new
        // children is rebuilt once.
        proxy.body->childrenDirty = true;
        return;
    }
    proxy.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy.object;
    object.setCollisionShape(proxy.shapeObject.get());
    object.setUserPointer(&proxy);
    object.setUserIndex(kColliderTag);
    // A follower moves with its body or mover, so it is kinematic.
    int flags = proxy.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected but push nothing.
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setFriction(0.6f);
    object.setWorldTransform(PoseOf(proxy.shape));
    object.setInterpolationWorldTransform(PoseOf(proxy.shape));
    state.world.addCollisionObject(&object);
    Wake(proxy);
    WakeBodiesAround(state, object);
}

// Moves a built collider without making its shape again.
void Repose(WorldState& state, ColliderProxy& proxy) {
    if (proxy.role == Role::Child) {
        const btTransform local = ChildLocal(proxy);
        // When the body carries its child along, the local pose comes out the same apart from
        // rounding, and the tolerances prevent a needless rebuild. A real difference means the
        // collider moved relative to its body.
        const btQuaternion turn = local.getRotation() - proxy.childLocal.getRotation();
        if (!(local.getOrigin() - proxy.childLocal.getOrigin()).fuzzyZero() || turn.length2() > 1e-12f) {
            proxy.childLocal = local;
            proxy.body->childrenDirty = true;
        }
        return;
    }
    btCollisionObject& object = *proxy.object;
    // Wakes the bodies at the old place here and those at the new place at the end.
    WakeBodiesAround(state, object);
    const btTransform pose = PoseOf(proxy.shape);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // updateAabbs leaves static and kinematic objects out, so without this the broadphase would
    // keep the old bounds.
    state.world.updateSingleAabb(&object);
    Wake(proxy);
    WakeBodiesAround(state, object);
}

}  // namespace

// Brings one collider up to date by the least work that will do: nothing, a new pose, a
// reinsertion for a new layer, or a full rebuild.
void WorldState::Refresh(ColliderProxy& proxy) {
    Collider& collider = *proxy.collider;
    const Transform& transform = collider.transform();
    const ColliderShape local = collider.Shape();
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (!proxy.fresh && transform.Version() == proxy.seenVersion && hierarchy == proxy.seenHierarchy &&
        local == proxy.seenShape && collider.isTrigger == proxy.seenTrigger &&
        collider.gameObject().layer == proxy.seenLayer)
        return;  // what it was built from is as it was
    ++syncStats.collidersRead;
    // HierarchyVersion is global, so a change of parent anywhere makes each collider look up its
    // attachment again.
    if (proxy.fresh || hierarchy != proxy.seenHierarchy) proxy.attachmentKnown = false;
    proxy.fresh = false;
    proxy.seenShape = local;
    proxy.seenTrigger = collider.isTrigger;
    proxy.seenLayer = collider.gameObject().layer;
    proxy.seenHierarchy = hierarchy;

    if (!proxy.attachmentKnown) {
        proxy.attachmentKnown = true;
        proxy.foundBody = nullptr;
        proxy.foundAttachment = 0;
        if (!bodyOf.empty() || !moverOf.empty()) {
            // Walks from the object itself to the root and stops at the nearest body or mover. On
            // one object the body wins. A mover sets the attachment but leaves foundBody null.
            for (const Transform* t = &transform; t; t = t->Parent()) {
                const GameObject* object = &t->gameObject();
                if (const auto b = bodyOf.find(object); b != bodyOf.end()) {
                    proxy.foundBody = b->second;
                    proxy.foundAttachment = b->second->id;
                    break;
                }
                if (const auto m = moverOf.find(object); m != moverOf.end()) {
                    proxy.foundAttachment = m->second->id;
                    break;
                }
            }
        }
    }
    BodyProxy* body = proxy.foundBody;
    const std::int64_t attachment = proxy.foundAttachment;
    // A mover counts as solid even when its isTrigger is set.
    const bool trigger = collider.isTrigger && !proxy.mover;
    const ColliderKind kind = local.kind;
    Role role = attachment != 0 ? Role::Follower : Role::Static;
    // Only a solid collider on the body's own object joins the compound. Triggers and colliders on
    // objects further down stay separate followers.
    if (body && body->object == &collider.gameObject() && !trigger && !proxy.mover) {
        if (kind != ColliderKind::Mesh) {
            role = Role::Child;
        } else if (!body->rigidbody->isKinematic && !proxy.warnedMeshOnBody) {
            proxy.warnedMeshOnBody = true;
            Log::Warning(collider.DisplayName() +
                         ": a mesh cannot be part of a falling body; it follows its object kinematically");
        }
    }

    int layer = collider.gameObject().layer;
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        if (!proxy.warnedLayer)
            Log::Warning(collider.DisplayName() + ": layer " + std::to_string(layer) +
                         " is not between 0 and 31; it counts as layer 0");
        proxy.warnedLayer = true;
        // Layer 40, for example, is treated as 0; unchecked, it would index past the rows of
        // layerCollision.
        layer = 0;
    }

    WorldShape shape;
    std::string problem = PlaceShape(collider, shape);
    // Noted before the early return below, so a broken collider is not tried again until one of
    // the compared values changes.
    proxy.seenVersion = transform.Version();
    // Only geometry that is new or not yet built is checked; a mesh that merely moves is not.
    if (problem.empty() && shape.kind == ColliderKind::Mesh && (!proxy.built || !SameGeometry(shape, proxy.shape)))
        problem = CheckMesh(*shape.vertices, *shape.indices);
    if (!problem.empty()) {
        // The same problem is logged once, not at every refresh; a different one is logged again.
        if (problem != proxy.problem)
            Log::Warning(collider.DisplayName() + ": " + problem + "; the collider is left out of physics");
        proxy.problem = std::move(problem);
        Teardown(*this, proxy);
        return;
    }
    proxy.problem.clear();

    // Each of these decides how the Bullet object is made or which compound it joins. The layer is
    // left out because it only affects filtering.
    const bool rebuild = !proxy.built || role != proxy.role || body != proxy.body || attachment != proxy.attachment ||
                         trigger != proxy.trigger || !SameGeometry(shape, proxy.shape);
    if (rebuild) {
        // Must see the old role and body, so it comes before the assignments.
        Teardown(*this, proxy);
        proxy.role = role;
        proxy.body = body;
        proxy.attachment = attachment;
        proxy.trigger = trigger;
        proxy.layer = layer;
        proxy.shape = shape;
        Build(*this, proxy);
        ++syncStats.collidersMoved;
        return;
    }
    // The pair cache remembers old filter answers, so the object is reinserted after the proxy has
    // the new layer.
    if (layer != proxy.layer) {
        proxy.layer = layer;
        Reinsert(proxy);
    }
    if (!SamePose(shape, proxy.shape)) {
        proxy.shape = shape;
        Repose(*this, proxy);
        ++syncStats.collidersMoved;
    }
}

// With `everything` each collider and body is compared with its transform and settings. Without
// it, just the fresh colliders and dirty compounds are handled.
void WorldState::Sync(bool everything) {
    if (everything || anyFresh) {
        anyFresh = false;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (everything || colliders[i]->fresh) Refresh(*colliders[i]);
    }
    // Bodies come after colliders, because Refresh is what marks their compounds dirty.
    for (const auto& body : bodies) {
        if (body->childrenDirty) RebuildBody(*body);
        if (!everything || !body->body) continue;
        ApplyBodyParams(*this, *body, false);
        SyncBodyPose(*this, *body);
    }
    if (everything) ++syncStats.passes;
    if (everything && engine) syncedFrame = engine->GetClock().frameCount;
}

// With an engine running, the first query of a frame, or after a Step, syncs in full, and later
// ones add only fresh colliders. A transform moved after that sync is not seen until
// SyncTransforms, Step or the next frame.
void WorldState::SyncForQuery() {
    const std::int64_t frame = engine ? engine->GetClock().frameCount : 0;
    if (frame != syncedFrame)
        Sync(true);
    else if (anyFresh)
        Sync(false);
}

// ---- pair rules -------------------------------------------------------------------------------

bool WorldState::Ignored(std::int64_t a, std::int64_t b) const { return !ignored.empty() && ignored.contains(MakeKey(a, b)); }

// The one set of pair rules, used by the broadphase filter and again for each contact in Step. It
// does not depend on the order of its arguments.
bool WorldState::Collides(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b || !a.built || !b.built) return false;
    // Parts of the same body or mover do not collide with each other; 0 stands for unattached.
    if (a.attachment != 0 && a.attachment == b.attachment) return false;
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    if (!LayersCollide(a.layer, b.layer) || Ignored(a.id, b.id)) return false;
    if ((a.mover && InHierarchyOf(b, a)) || (b.mover && InHierarchyOf(a, b))) return false;
    // A trigger pair needs at least one side that belongs to a body or mover; two unattached
    // colliders give no events.
    if (a.trigger || b.trigger) return a.attachment != 0 || b.attachment != 0;
    // A solid pair needs a dynamic body on at least one side, so a kinematic platform against a
    // wall makes no contact.
    const auto dynamic = [](const ColliderProxy& p) { return p.role == Role::Child && p.body && !p.body->kinematic; };
    return dynamic(a) || dynamic(b);
}

// Works on whole Bullet objects: a compound passes as soon as one of its children may collide.
// Single contacts can therefore still belong to a forbidden pair, and Step filters them again.
bool WorldState::ObjectsCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    const auto each = [](const btCollisionObject& object, const auto& visit) {
        if (object.getUserIndex() == kColliderTag) {
            return visit(*static_cast<const ColliderProxy*>(object.getUserPointer()));
        }
        if (object.getUserIndex() == kBodyTag) {
            for (const ColliderProxy* child : static_cast<const BodyProxy*>(object.getUserPointer())->children)
                if (visit(*child)) return true;
        }
        return false;
    };
    return each(a, [&](const ColliderProxy& pa) {
        return each(b, [&](const ColliderProxy& pb) { return Collides(pa, pb); });
    });
}

// Finds the collider behind a Bullet contact. The index matters only for a compound; one outside
// the range, such as -1, falls back to the first child.
ColliderProxy* WorldState::Resolve(const btCollisionObject* object, int index) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto& children = static_cast<const BodyProxy*>(object->getUserPointer())->children;
    if (children.empty()) return nullptr;
    return index >= 0 && static_cast<std::size_t>(index) < children.size() ? children[static_cast<std::size_t>(index)]
                                                                           : children.front();
}

// Removing an object drops its cached pairs, and adding it asks the filter again. The `contacts`
// map is left alone, so a pair that still touches at the next step is not reported as new. For a
// child, the whole body with its siblings is reinserted.
void WorldState::Reinsert(ColliderProxy& proxy) {
    if (!proxy.built) return;
    if (proxy.object) {
        world.removeCollisionObject(proxy.object.get());
        world.addCollisionObject(proxy.object.get());
        Wake(proxy);
    } else if (proxy.body && proxy.body->body && proxy.body->inWorld) {
        world.removeRigidBody(proxy.body->body.get());
        world.addRigidBody(proxy.body->body.get());
        proxy.body->body->activate(true);
    }
}

void WorldState::ReinsertEverything() {
    for (auto& proxy : colliders)
        if (proxy->object) Reinsert(*proxy);
    // One child is enough, since Reinsert takes the whole body; going through all of them would
    // repeat the work.
    for (auto& body : bodies)
        if (!body->children.empty()) Reinsert(*body->children.front());
}

// A body's stepVelocity is taken before the simulation, so collision events report the speed at
// impact and not what the solver left. A follower uses its body's value; one attached to a mover
// gives zero.
glm::vec3 WorldState::VelocityOf(const ColliderProxy& proxy) const {
    if (proxy.body) return proxy.body->stepVelocity;
    if (proxy.mover) return static_cast<const CharacterMover*>(proxy.collider)->Velocity();
    return glm::vec3(0.0f);
}

// ---- events -----------------------------------------------------------------------------------

void WorldState::Deliver(const ColliderProxy& proxy, const char* step, const std::function<void(Component&)>& call) {
    // Everyone to call is listed before the first call: a handler may take the proxy or the body
    // out of the world.
    std::vector<Ref<Component>> targets;
    GameObject& own = proxy.collider->gameObject();
    for (Component* component : own.GetComponents<Component>()) targets.emplace_back(component);
    // A follower's events reach its body's object too, after its own.
    if (proxy.body && proxy.body->object != &own)
        for (Component* component : proxy.body->object->GetComponents<Component>()) targets.emplace_back(component);
    ++delivering;
    for (const Ref<Component>& target : targets)
        if (Component* component = target.Get()) Engine::SafeCall(*component, step, [&] { call(*component); });
    // Exits raised by these handlers wait until every component of this object has had this call,
    // so that no component hears of a pair's end before its beginning.
    if (--delivering == 0) FlushExits();
}

void WorldState::DeliverCollision(const ColliderProxy& self, const ColliderProxy& other, Collision record) {
    record.collider = other.collider;
    record.thisCollider = self.collider;
    Deliver(self, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(record); });
}

// Contacts hold bare proxy pointers, so all entries of a leaving proxy must go. Only trigger
// partners are returned, since solid pairs have no end event, and partners in the scene being
// unloaded are left out.
std::vector<Ref<Collider>> WorldState::EndTriggerContactsOf(const ColliderProxy& proxy) {
    std::vector<Ref<Collider>> partners;
    for (auto it = contacts.begin(); it != contacts.end();) {
        const Contact& contact = it->second;
        if (contact.first != &proxy && contact.second != &proxy) {
            ++it;
            continue;
        }
        const ColliderProxy& other = contact.first == &proxy ? *contact.second : *contact.first;
        if (contact.trigger && &other.collider->gameObject().scene() != unloadingScene)
            partners.emplace_back(other.collider);
        it = contacts.erase(it);
    }
    return partners;
}

namespace {

// What one step found out about a collider pair, collected over all its contact points.
struct StepContact {
    Contact contact;
    bool touching = false;
    std::vector<ContactPoint> points;  // normals towards `first`
};

enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };

// The proxy pointers tell whether a collider still has the same registration, and the Refs whether
// it still exists. Points and velocities are copies, so handlers cannot change what later ones are
// told.
struct Event {
    EventKind kind;
    PairKey key;
    ColliderProxy* first;
    ColliderProxy* second;
    Ref<Collider> firstRef;
    Ref<Collider> secondRef;
    std::vector<ContactPoint> points;
    glm::vec3 firstVelocity{0.0f};
    glm::vec3 secondVelocity{0.0f};
};

}  // namespace

void WorldState::Step(float dt) {
    Sync(true);
    // Speeds are taken now, after the sync and before the solver changes them.
    for (const auto& body : bodies) {
        if (!body->body || !body->inWorld) continue;
        const glm::vec3 position = ToGlm(body->body->getWorldTransform().getOrigin());
        // A kinematic body's speed is its displacement since the last step: 0.1 in 0.02 is 5 units
        // per second.
        body->stepVelocity = body->kinematic ? (position - body->lastStepPosition) / dt
                                             : ToGlm(body->body->getLinearVelocity());
        body->lastStepPosition = position;
    }

    // With 0 as the number of substeps Bullet advances once by exactly dt, without saving up time
    // or interpolating.
    world.stepSimulation(dt, 0, dt);

    for (const auto& body : bodies) {
        if (!body->body || !body->inWorld || body->kinematic || !body->body->isActive()) continue;
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = body->object->transform;
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::normalize(ToGlm(pose.getRotation())));
        // Read back from the transform and not copied from `pose`: rounding on the way through the
        // transform would otherwise look like a move made by the game and teleport the body.
        body->writtenPosition = transform.Position();
        body->writtenRotation = transform.Rotation();
        body->writtenVersion = transform.Version();
        body->lastStepPosition = ToGlm(pose.getOrigin());
    }
    // The count goes from 2 to 1 after the first step and to 0 after the second, when the object
    // falls asleep.
    for (const auto& proxy : colliders)
        if (proxy->object && proxy->wakeSteps > 0 && --proxy->wakeSteps == 0)
            proxy->object->setActivationState(ISLAND_SLEEPING);
    // Followers lag their bodies by this step until the next sync.
    syncedFrame = -1;

    // Gather this step's pairs.
    std::map<PairKey, StepContact> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // One manifold can cover several children of a compound, so every point is resolved and
        // filed under its own collider pair.
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderProxy* a = Resolve(manifold->getBody0(), point.m_index0);
            ColliderProxy* b = Resolve(manifold->getBody1(), point.m_index1);
            if (!a || !b || !Collides(*a, *b)) continue;
            // `first` is the collider with the lower id whichever way Bullet ordered the bodies,
            // so a pair looks the same from step to step.
            const bool swapped = b->id < a->id;
            StepContact& entry = found[MakeKey(a->id, b->id)];
            entry.contact = {swapped ? b : a, swapped ? a : b, a->trigger || b->trigger};
            // Bullet also reports points that are close but still apart, with a positive distance.
            // One point at or below zero is enough for touching.
            entry.touching = entry.touching || point.getDistance() <= 0.0f;
            if (entry.points.size() < kMaxContactPoints) {
                // Bullet's normal points from body 1 to body 0.
                const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
                // The position is midway between the two surface points. If body 0 has id 9 and
                // body 1 has id 4, body 1 is `first`, and the normal is flipped to point towards
                // it.
                entry.points.push_back({(ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f,
                                        swapped ? -normal : normal, point.getDistance()});
            }
        }
    }

    // Trigger pairs worked out in closed form keep no manifold: their shapes near enough to keep.
    for (const TriggerOverlap* overlap : triggerOverlaps) {
        for (const TriggerPart& part : overlap->Parts()) {
            ColliderProxy* a = Resolve(&overlap->Object0(), part.index0);
            ColliderProxy* b = Resolve(&overlap->Object1(), part.index1);
            if (!a || !b || !Collides(*a, *b)) continue;
            const bool swapped = b->id < a->id;
            StepContact& entry = found[MakeKey(a->id, b->id)];
            // These overlaps carry no contact points; for them `touching` rests on the gap alone.
            entry.contact = {swapped ? b : a, swapped ? a : b, true};
            entry.touching = entry.touching || part.gap <= 0.0f;
        }
    }

    std::vector<Event> events;
    // Velocities are read while the event is made, before a handler can change them.
    const auto makeEvent = [&](EventKind kind, const PairKey& key, const Contact& c, std::vector<ContactPoint> points) {
        events.push_back({kind, key, c.first, c.second, Ref<Collider>(c.first->collider), Ref<Collider>(c.second->collider),
                          std::move(points), VelocityOf(*c.first), VelocityOf(*c.second)});
    };
    std::map<PairKey, Contact> now;
    for (auto& [key, entry] : found) {
        const auto before = contacts.find(key);
        // A pair starts when the shapes really touch, and lasts while Bullet still tracks it.
        if (!entry.touching && before == contacts.end()) continue;
        now.emplace(key, entry.contact);
        // A known pair of the same kind simply goes on and raises nothing.
        if (before != contacts.end() && before->second.trigger == entry.contact.trigger) continue;
        // If a pair's trigger flag changed, the trigger contact ends before the collision begins.
        // The other way round there is no exit, because solid contacts have none.
        if (before != contacts.end() && before->second.trigger) makeEvent(EventKind::TriggerExit, key, before->second, {});
        makeEvent(entry.contact.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, key, entry.contact,
                  std::move(entry.points));
    }
    for (const auto& [key, contact] : contacts)
        if (contact.trigger && !now.contains(key)) makeEvent(EventKind::TriggerExit, key, contact, {});
    // Replaced before any handler runs, so a collider removed by a handler is erased from the new
    // set and its remaining enter events are dropped.
    contacts = std::move(now);

    // Exits before enters, so that leaving one volume and entering the next reads in that order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // As true is greater than false, exits sort to the front; the stable sort keeps the order
        // within each group.
        return (a.kind == EventKind::TriggerExit) > (b.kind == EventKind::TriggerExit);
    });
    // Handlers run game code, which may switch either side off (and so out of the world) or load
    // a scene: every call first checks that both sides are still the ones the event was about.
    const auto live = [](const Ref<Collider>& ref, const ColliderProxy* proxy) {
        const Collider* collider = ref.Get();
        return collider && collider->proxy_ == proxy;
    };
    for (Event& event : events) {
        const bool exit = event.kind == EventKind::TriggerExit;
        // An exit's pair has already left `contacts`, so only the two colliders are checked. For
        // an enter the pair must still be listed, which fails once either side has been taken out,
        // even if it was added again.
        const auto stillOn = [&] {
            return live(event.firstRef, event.first) && live(event.secondRef, event.second) &&
                   (exit || contacts.contains(event.key));
        };
        if (!stillOn()) continue;
        Collider& first = *event.firstRef.Get();
        Collider& second = *event.secondRef.Get();
        if (event.kind != EventKind::CollisionEnter) {
            const auto notify = [exit](Collider& other) {
                return [target = &other, exit](Component& c) {
                    exit ? c.OnTriggerExit(*target) : c.OnTriggerEnter(*target);
                };
            };
            const char* step = exit ? "OnTriggerExit" : "OnTriggerEnter";
            Deliver(*event.first, step, notify(second));
            // The first side's handlers may have removed a collider, so the second side is checked
            // again.
            if (stillOn()) Deliver(*event.second, step, notify(first));
            continue;
        }
        Collision seenByFirst;
        // Speed of the other side as seen from this one: if the first falls at (0, -5, 0) onto
        // something at rest, it is told (0, 5, 0) and the other side (0, -5, 0).
        seenByFirst.relativeVelocity = event.secondVelocity - event.firstVelocity;
        seenByFirst.contacts = event.points;
        Collision seenBySecond;
        seenBySecond.relativeVelocity = -seenByFirst.relativeVelocity;
        for (ContactPoint point : event.points) {
            // The points were stored with normals towards `first`; flipped, they point towards the
            // collider that receives this record.
            point.normal = -point.normal;
            seenBySecond.contacts.push_back(point);
        }
        DeliverCollision(*event.first, *event.second, std::move(seenByFirst));
        if (stillOn()) DeliverCollision(*event.second, *event.first, std::move(seenBySecond));
    }
}

}  // namespace detail

// ---- the system -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::WorldState>(Engine::CurrentOrNull())) {
    // Components enabled before this system existed are picked up here. Bodies go first, since
    // adding one marks every registered collider fresh.
    Engine* engine = state_->engine;
    if (!engine) return;
    for (Rigidbody* body : engine->FindObjectsOfType<Rigidbody>())
        if (body->IsActiveAndEnabled()) Register(*body);
    for (Collider* collider : engine->FindObjectsOfType<Collider>())
        if (collider->IsActiveAndEnabled()) Register(*collider);
}

// The components can outlive the world, and their proxies are freed with state_.
PhysicsWorld::~PhysicsWorld() {
    for (auto& proxy : state_->colliders) proxy->collider->proxy_ = nullptr;
    for (auto& body : state_->bodies) body->rigidbody->proxy_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    // Queries come many times a frame: remember the answer for the engine that is running.
    static thread_local std::uint64_t cachedRun = 0;
    static thread_local PhysicsWorld* cached = nullptr;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // RunId tells engine runs apart, so a pointer from an earlier run is not reused. A null result
    // is not kept and is looked up again next time.
    if (cached && cachedRun == engine->RunId()) return cached;
    cached = engine->GetSystem<PhysicsWorld>();
    cachedRun = engine->RunId();
    return cached;
}

glm::vec3 PhysicsWorld::Gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    // One bad component rejects the whole vector; a NaN here would spread into every falling body.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Warning("Physics: gravity must be a number; keeping the old one");
        return;
    }
    state_->gravity = gravity;
    state_->world.setGravity(detail::ToBt(gravity));
    for (auto& body : state_->bodies) {
        if (!body->body) continue;
        // The bodies ignore the world's gravity, so each is given its own, by the same rule as in
        // ApplyBodyParams. Sleeping ones are woken, or they would stay put under the new pull.
        body->body->setGravity(body->useGravity && !body->kinematic ? detail::ToBt(gravity) : btVector3(0, 0, 0));
        body->body->activate(true);
    }
}

namespace {

bool ValidLayer(int layer, const char* operation) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
    Log::Warning(std::string("Physics.") + operation + ": layer " + std::to_string(layer) +
                 " is not between 0 and 31; nothing changes");
    return false;
}

}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    // Saves reinserting the whole world when nothing changes.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    auto& rows = state_->layerCollision;
    // Both rows are written to keep the table symmetric: for layers 2 and 5, bit 5 of row 2 and
    // bit 2 of row 5.
    const auto set = [&](int row, int bit) {
        if (ignore)
            rows[static_cast<std::size_t>(row)] &= ~(std::uint32_t{1} << bit);
        else
            rows[static_cast<std::size_t>(row)] |= std::uint32_t{1} << bit;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    state_->ReinsertEverything();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Out of range answers false without a warning, unlike the setter.
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) return false;
    return !state_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    const detail::PairKey key = detail::MakeKey(a.InstanceId(), b.InstanceId());
    // Pairs are stored by instance id, so they can be set for colliders that are not registered
    // and outlast switching off and on.
    const bool changed = ignore ? state_->ignored.insert(key).second : state_->ignored.erase(key) > 0;
    if (!changed) return;
    for (const Collider* c : {&a, &b})
        if (c->proxy_) state_->Reinsert(*c->proxy_);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return state_->Ignored(a.InstanceId(), b.InstanceId());
}

void PhysicsWorld::SyncTransforms() { state_->Sync(true); }

const PhysicsSyncStats& PhysicsWorld::SyncStats() const { return state_->syncStats; }

// Colliders left out because of a problem have a proxy but are not built, so they do not count.
std::size_t PhysicsWorld::ColliderCount() const {
    state_->SyncForQuery();
    return static_cast<std::size_t>(
        std::count_if(state_->colliders.begin(), state_->colliders.end(), [](const auto& p) { return p->built; }));
}

std::vector<DebugLine> PhysicsWorld::DebugLines() const {
    state_->SyncForQuery();
    std::vector<DebugLine> lines;
    for (const auto& proxy : state_->colliders) {
        if (!proxy->built) continue;
        glm::vec3 colour(0.6f, 0.6f, 0.6f);
        // Triggers come first, then dynamic bodies, dark while asleep, then everything else
        // attached to a body or mover; what is left is static and stays grey.
        if (proxy->trigger) {
            colour = {1.0f, 0.85f, 0.1f};
        } else if (proxy->role == detail::Role::Child && proxy->body && !proxy->body->kinematic) {
            const bool asleep = proxy->body->body && !proxy->body->body->isActive();
            colour = asleep ? glm::vec3(0.1f, 0.2f, 0.5f) : glm::vec3(0.2f, 0.4f, 1.0f);
        } else if (proxy->attachment != 0) {
            colour = {0.1f, 0.9f, 0.9f};
        }
        // From the transform as it is now: dynamic bodies have moved since their last sync.
        detail::WorldShape shape;
        if (detail::PlaceShape(*proxy->collider, shape).empty()) detail::AppendOutline(shape, colour, lines);
    }
    return lines;
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
    // Step divides by this value.
    if (!std::isfinite(fixedDelta) || fixedDelta <= 0.0f) return;
    state_->Step(fixedDelta);
}

void PhysicsWorld::OnSceneLoaded(Scene& /*scene*/) { state_->unloadingScene = nullptr; }

// From here until the next scene load, colliders of this scene get no exit event when a partner is
// removed, so its handlers are not called during the unload.
void PhysicsWorld::OnSceneUnloading(Scene& scene) { state_->unloadingScene = &scene; }

// A second registration is ignored while the collider has a proxy.
void PhysicsWorld::Register(Collider& collider) {
    if (!collider.proxy_) state_->Add(collider);
}

// Clears the ignore rules that name this collider; its proxy is not touched.
void PhysicsWorld::Forget(const Collider& collider) {
    const std::int64_t id = collider.InstanceId();
    std::erase_if(state_->ignored, [id](const detail::PairKey& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (!body.proxy_) state_->Add(body);
}

}  // namespace hh
