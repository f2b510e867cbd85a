#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

namespace detail {
struct BodyProxy;
struct WorldState;
}

enum class ForceMode {
    Force,           // mass-dependent, spread over the next physics step
    Acceleration,    // mass-independent, spread over the next physics step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Makes its object a moving body, built from the solid colliders on the same object.
//
// Kinematic: the object's transform drives the body (doors, lifts, a prop while it is carried);
// it pushes dynamic bodies and raises trigger events, and gravity and forces leave it alone.
// Dynamic: the physics step moves it and writes the pose back to the transform after each step;
// setting the transform in between teleports it, keeping its velocity.
//
// Fields are read at every physics step, so `isKinematic` can be switched at any time (pick a
// prop up, drop it: it falls from rest where it was held). The centre of mass is the object's
// origin. A body without a solid collider on its own object is not simulated.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // per second, as 1 / (1 + drag * dt) of the speed kept each step
    float angularDrag = 0.05f;  // likewise for spin
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& velocity);
    // Ignored by kinematic bodies; a body not yet simulated keeps only the immediate kinds.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // At rest and no longer simulated until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    // In the world with at least one solid collider of its own.
    bool IsSimulated() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;
    detail::BodyProxy* proxy_ = nullptr;
    // Kept while the body is not simulated, and handed over when it is.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace hh
