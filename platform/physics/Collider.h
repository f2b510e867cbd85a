#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

class Rigidbody;

namespace detail {
struct ColliderProxy;
struct WorldState;
}

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

// What a collider looks like in its object's local space. The physics world scales, turns and
// places it with the object's transform; the same description feeds the navmesh and debug lines.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: end to end, caps included
    int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<glm::vec3>* vertices = nullptr;  // mesh, in local space
    const std::vector<int>* indices = nullptr;         // mesh, three per triangle
    std::uint64_t meshRevision = 0;                    // changes whenever the mesh data does
    bool upright = false;  // placed at the object's position only, never turned or scaled (movers)

    bool operator==(const ColliderShape&) const = default;
};

// A solid shape or trigger volume that follows its object's transform, scale included.
//
// A collider joins the engine's PhysicsWorld when it is enabled in a loaded scene and leaves it
// when disabled or destroyed. There is no world on demand: without a PhysicsWorld system the
// collider logs one warning and takes no part in physics (add the system before building scenes;
// a world added later picks up the colliders already enabled).
//
// Fields are read at every physics step and at the first query of each frame, so changing a size
// or `isTrigger` after creation takes effect then. A collider that cannot be built (zero size,
// not a number, a mesh with no triangles) is left out with a warning naming its object, and comes
// back as soon as its values are fixed.
//
// How it moves depends on the Rigidbody it is attached to (AttachedRigidbody()):
//  - none: static. It may still be moved through its transform, but it never raises trigger or
//    collision events against other static colliders.
//  - a Rigidbody on the same object: the solid colliders of that object form the body's shape.
//  - a Rigidbody on a parent, or any trigger attached to a Rigidbody: it follows its transform
//    kinematically and counts as part of that body for events.
//
// Events need a moving side, so that a trigger volume overlapping a wall says nothing when the
// level loads. Trigger events pass between a trigger and a collider that moves with a Rigidbody
// (kinematic or not) or with a character mover (the mover itself, and the colliders of its object
// and children). Collision events need a dynamic body on one side; the mover raises its own.
// Colliders of one object, or of one body or mover, never raise events between themselves.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Leaves this collider out of the navmesh even when it is static and solid.
    bool excludeFromNavMesh = false;

    virtual ColliderShape Shape() const = 0;

    // The Rigidbody on this object or the nearest parent that has one; nullptr when static.
    Rigidbody* AttachedRigidbody() const;
    // True while the physics world simulates and queries this collider.
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    friend class CharacterMover;
    friend struct detail::WorldState;
    detail::ColliderProxy* proxy_ = nullptr;
    bool warnedNoWorld_ = false;
};

}  // namespace hh
