/*
 * Ties a collider's enabled life to the physics world: enabling registers it, disabling removes
 * its proxy, destruction makes the world forget it. Enabling and destruction look the world up in
 * the engine, while disabling and queries reach it through proxy_.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldState.h"

namespace hh {

// A disabled body is passed over and the climb goes on, so an enabled one higher up still counts.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
            if (body->Enabled()) return body;
    return nullptr;
}

bool Collider::InWorld() const {
    if (!proxy_) return false;
    proxy_->world->SyncForQuery();
    // Tested again because the sync may have changed proxy_.
    return proxy_ && proxy_->built;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = gameObject().engine().GetSystem<PhysicsWorld>()) {
        world->Register(*this);
        return;
    }
    if (!warnedNoWorld_)
        Log::Warning(DisplayName() + ": the engine has no PhysicsWorld; the collider takes no part in physics");
    warnedNoWorld_ = true;
}

void Collider::OnDisable() {
    if (proxy_) proxy_->world->Remove(*proxy_);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->Forget(*this);
}

}  // namespace hh
