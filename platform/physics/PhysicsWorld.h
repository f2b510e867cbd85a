#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace hh {

class Collider;
class Rigidbody;

namespace detail {
struct WorldState;
}

// How much of the world its syncs had to bring up to date, counted since the world was made. A
// sync reads again only what moved or changed, so a frame where nothing moved adds passes alone.
struct PhysicsSyncStats {
    std::uint64_t passes = 0;            // syncs of the whole world
    std::uint64_t collidersRead = 0;     // colliders whose transform, shape or fields were read again
    std::uint64_t collidersMoved = 0;    // of those, the ones placed anew in the simulation
    std::uint64_t bodiesWritten = 0;     // Rigidbodies whose transform was written into the simulation
};

// The engine's 3D physics, on Bullet. Add it once per engine, before the scenes are built:
//
//     engine.AddSystem<PhysicsWorld>();
//
// Every fixed step (0.02 s of game time, after FixedUpdate) it brings colliders and kinematic
// bodies up to their transforms, steps the simulation, writes dynamic bodies back to their
// transforms, then raises the step's trigger exits, trigger enters and collision enters on every
// component of both objects (and of a Rigidbody's object when the collider sits on a child),
// disabled components included, so that a script can switch itself on in answer. Each pair gets
// one enter and one exit. A side that is disabled or destroyed raises OnTriggerExit on the other
// side at once, unless that other side belongs to a scene being unloaded.
//
// The queries are those of the Physics façade (see Physics.h for their rules), here on one world.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr float kFixedStep = 0.02f;

    // Adopts the colliders and bodies already enabled in the current engine.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, or nullptr.
    static PhysicsWorld* Find();

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggers triggers) const;
    // Replaces the contents of `hits`; returns their number.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance, int layerMask, QueryTriggers triggers) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggers triggers) const;
    int SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                      std::vector<RaycastHit>& hits, float maxDistance, int layerMask, QueryTriggers triggers) const;
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask,
                      QueryTriggers triggers) const;
    Collider* Tap(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) const;

    void SyncTransforms();

    // The outline of every collider in the world: static solids grey, triggers yellow, kinematic
    // bodies and movers cyan, dynamic bodies blue (dark blue while asleep).
    std::vector<DebugLine> DebugLines() const;
    // Colliders currently simulated and queried.
    std::size_t ColliderCount() const;
    const PhysicsSyncStats& SyncStats() const;

    void OnFixedStep(float fixedDelta) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Register(Rigidbody& body);
    // Drops what the world remembers of a collider that is going for good (ignored pairs).
    void Forget(const Collider& collider);

    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace hh
