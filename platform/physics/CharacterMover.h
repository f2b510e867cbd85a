#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace hh {

// Which sides of the capsule touched something during the last Move.
struct CollisionFlags {
    bool sides = false;
    bool above = false;
    bool below = false;

    bool Any() const { return sides || above || below; }
};

// The player's body: an upright capsule moved by displacement, never by forces.
//
// Move slides along walls, climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and
// slides back down steeper ones. It sweeps the capsule through the world in sub-steps no longer
// than half its radius, so no speed carries it through a wall, however thin. Gravity is the
// caller's: put the fall into the displacement and reset it while IsGrounded() (SimpleMove does
// exactly that, with the world's gravity, for callers that only walk).
//
// The capsule stands at the object's position plus `center`, in world units: the object's rotation
// and scale never tilt or stretch it. It ignores triggers and every collider of its own object and
// its children (a carried prop parented to the camera must not push the player), and honours
// IgnoreCollision and the layer matrix. It is a collider itself: casts hit it, triggers report it,
// and dynamic bodies are pushed out of it. `isTrigger` is ignored.
//
// Each collider the capsule touches raises OnCollisionEnter on both objects' components, once when
// the contact begins: a contact lasts while every Move keeps touching it.
class CharacterMover : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees from level ground
    float skinWidth = 0.02f;   // the gap kept from surfaces, so sweeps never start in contact

    CollisionFlags Move(const glm::vec3& displacement);
    // Walks with the horizontal part of `velocity` for this frame's delta time, falling under the
    // world's gravity while not grounded. Returns IsGrounded().
    bool SimpleMove(const glm::vec3& velocity);

    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    // The displacement actually made by the last Move, per second of this frame's delta time.
    glm::vec3 Velocity() const { return velocity_; }
    // Landed during the last Move, after a fall of LastFallDistance().
    bool JustLanded() const { return justLanded_; }
    // Height between the highest point of the last airborne phase and where it landed.
    float LastFallDistance() const { return lastFallDistance_; }
    // While airborne: height lost since the highest point so far; 0 when grounded.
    float FallDistance() const;
    // Colliders touched during the last Move, in the order they were met.
    const std::vector<Ref<Collider>>& TouchedColliders() const { return touched_; }

    ColliderShape Shape() const override;

private:
    glm::vec3 CapsuleCenter() const;
    void PlaceCapsule(const glm::vec3& capsuleCenter);

    bool grounded_ = false;
    bool justLanded_ = false;
    CollisionFlags flags_;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;  // SimpleMove's own gravity
    float airborneTop_ = 0.0f;  // highest point while airborne
    float lastFallDistance_ = 0.0f;
    float groundHeight_ = 0.0f;  // of the walkable surface last stood on
    glm::vec3 lastEnd_{std::numeric_limits<float>::quiet_NaN()};  // where the last Move left the capsule
    std::vector<Ref<Collider>> touched_;
    std::vector<std::int64_t> touchedIds_;
};

}  // namespace hh
