/*
 * Listens to an NPC's attack and turns each reported impact into two particle bursts. Start builds
 * both emitters once, with looping and steady rate off, and subscribes OnImpact, which then only
 * moves, aims and fires them. OnDestroy ends the subscription.
 */
#include "game/world/ShotEffects.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"

namespace hh {
namespace {

// The emitters stand on their own (their particles live in the world once out) and are moved to
// each shot; they let out bursts only.
ParticleSystem& Emitter(GameObject& owner, const std::string& name) {
    GameObject& object = owner.scene().CreateObject(name);
    object.transform.SetParent(&owner.transform, false);
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.playOnAwake = false;
    particles.looping = false;
    particles.rate = 0.0f;
    particles.blend = ParticleBlend::Additive;
    particles.shape = ParticleShape::Cone;
    particles.radius = 0.01f;
    return particles;
}

// Turns `t` so that its forward axis (the cone's) points along `direction`.
void Aim(Transform& t, const glm::vec3& at, const glm::vec3& direction) {
    t.SetPosition(at);
    // A direction of almost no length cannot be normalised, so the emitter then keeps its previous
    // rotation and only its position changes.
    if (glm::length(direction) > 1e-5f) t.LookAt(at + glm::normalize(direction));
}

}  // namespace

void ShotEffects::Start() {
    // An attack assigned beforehand wins over the one on this object. With neither, no emitters
    // are made and listener_ stays 0, which OnDestroy reads as nothing to remove.
    if (!attack) attack = GetComponent<NpcAttack>();
    if (!attack) return;
    ParticleSystem& sparks = Emitter(gameObject(), gameObject().name + " Sparks");
    sparks.maxParticles = 64;
    sparks.coneAngle = 40.0f;
    sparks.speed = {2.0f, 4.5f};
    sparks.lifetime = {0.2f, 0.45f};
    sparks.gravity = {0.0f, -9.81f, 0.0f};
    sparks.startSize = {0.02f, 0.04f};
    sparks.endSizeScale = 0.3f;
    sparks.startColour = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks.endColour = {1.0f, 0.35f, 0.05f, 0.0f};
    sparks_ = sparks;

    ParticleSystem& flash = Emitter(gameObject(), gameObject().name + " Muzzle Flash");
    flash.maxParticles = 24;
    flash.coneAngle = 18.0f;
    flash.speed = {1.0f, 2.5f};
    flash.lifetime = {0.05f, 0.08f};
    flash.startSize = {0.12f, 0.2f};
    flash.endSizeScale = 0.5f;
    flash.startColour = {1.0f, 0.9f, 0.6f, 1.0f};
    flash.endColour = {1.0f, 0.55f, 0.15f, 0.0f};
    flash_ = flash;

    // The listener captures a Ref instead of this, so an impact reported after the component has
    // gone is ignored.
    Ref<ShotEffects> self(*this);
    listener_ = attack->onImpact.AddListener([self](const RaycastHit& hit) {
        if (self) self->OnImpact(hit);
    });
}

void ShotEffects::OnDestroy() {
    if (attack && listener_) attack->onImpact.RemoveListener(listener_);
}

void ShotEffects::OnImpact(const RaycastHit& hit) {
    if (!attack || attack->kind != NpcAttack::Kind::Shot) return;
    // Without a muzzle transform the flash starts at the NPC's own position.
    const glm::vec3 muzzle = attack->muzzle ? attack->muzzle->Position() : transform().Position();
    if (sparks_) {
        // The sparks start 0.02 off the surface, along its normal, so that they do not begin
        // inside what was hit.
        Aim(sparks_->transform(), hit.point + hit.normal * 0.02f, hit.normal);
        sparks_->Emit(14);
    }
    if (flash_) {
        Aim(flash_->transform(), muzzle, hit.point - muzzle);
        flash_->Emit(8);
    }
}

}  // namespace hh
