/*
 * Passes velocities, forces and torques on to the Bullet body while there is one, and keeps them
 * in the component's own fields while there is none. Each call that needs the body looks it up
 * anew through Simulated, which syncs the world first. Setters refuse vectors that are not finite
 * before touching any state, so a bad number reaches neither the stored fields nor Bullet.
 * OnEnable and OnDisable tie the component to the world.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldState.h"

namespace hh {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The Bullet body behind a Rigidbody, once it is simulated.
btRigidBody* Simulated(detail::BodyProxy* proxy) {
    // The proxy is null for a body that no world holds. The sync runs before `body` and `inWorld`
    // are read, so the answer reflects the world after it.
    if (!proxy) return nullptr;
    proxy->world->SyncForQuery();
    return proxy->body && proxy->inWorld ? proxy->body.get() : nullptr;
}

}  // namespace

glm::vec3 Rigidbody::Velocity() const {
    if (const btRigidBody* body = Simulated(proxy_)) return detail::ToGlm(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning(DisplayName() + ": ignored a velocity that is not a number");
        return;
    }
    // Stored in either case, so a speed set before the body is simulated is not lost; on a
    // kinematic body nothing more happens.
    velocity_ = velocity;
    if (btRigidBody* body = Simulated(proxy_); body && !proxy_->kinematic) {
        body->setLinearVelocity(detail::ToBt(velocity));
        // Setting a velocity does not wake a sleeping Bullet body, which would otherwise stay
        // where it is.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (const btRigidBody* body = Simulated(proxy_)) return detail::ToGlm(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning(DisplayName() + ": ignored an angular velocity that is not a number");
        return;
    }
    angularVelocity_ = velocity;
    if (btRigidBody* body = Simulated(proxy_); body && !proxy_->kinematic) {
        body->setAngularVelocity(detail::ToBt(velocity));
        body->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning(DisplayName() + ": ignored a force that is not a number");
        return;
    }
    if (isKinematic) return;
    btRigidBody* body = Simulated(proxy_);
    if (!body) {
        // A mass that is zero, negative or not finite counts as 1, which keeps the division
        // finite. With mass 2, an impulse of 10 adds a speed of 5.
        const float m = std::isfinite(mass) && mass > 0.0f ? mass : 1.0f;
        if (mode == ForceMode::Impulse) velocity_ += force / m;
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    const btVector3 f = detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides the force by the mass when it integrates, so multiplying here cancels the
        // mass out.
        case ForceMode::Acceleration: body->applyCentralForce(f * body->getMass()); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f); break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Warning(DisplayName() + ": ignored a torque that is not a number");
        return;
    }
    if (isKinematic || freezeRotation) return;
    btRigidBody* body = Simulated(proxy_);
    if (!body) {
        // There is no inertia tensor without a Bullet body, so only a change given directly as
        // angular velocity is kept.
        if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
        return;
    }
    const btVector3 t = detail::ToBt(torque);
    // Bullet stores the inverse tensor; inverting it back turns an angular acceleration into the
    // torque that causes it.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Acceleration: body->applyTorque(inertia * t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t); break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Simulated(proxy_);
    // A body that is not simulated reports false, not asleep.
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Simulated(proxy_)) body->activate(true);
}

bool Rigidbody::IsSimulated() const { return Simulated(proxy_) != nullptr; }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (proxy_) proxy_->world->Remove(*proxy_);
}

}  // namespace hh
