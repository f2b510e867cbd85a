/*
 * Reacts to the hits and the death of an NPC by steering the brain on the same object. OnHit
 * stamps the time of the attack and, past its early returns, lets Retarget pick a new target.
 * OnDeath shuts the NPC down step by step and ends by announcing the fall; without a brain it
 * still stops the attack and moves the colliders.
 */
#include "platform/kits/fps/NpcDamageReceiver.h"

#include "platform/core/Time.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/NpcSpawner.h"
#include "platform/physics/Collider.h"

namespace hh {
namespace {

void MoveCollidersTo(Transform& root, int layer) {
    // Tested object by object: one without a collider keeps its layer, but its children are still
    // visited.
    if (root.gameObject().GetComponent<Collider>()) root.gameObject().layer = layer;
    for (Transform* child : root.Children()) MoveCollidersTo(*child, layer);
}

}  // namespace

NpcBrain* NpcDamageReceiver::Brain() {
    if (!brain_) brain_ = GetComponent<NpcBrain>();
    return brain_.Get();
}

void NpcDamageReceiver::OnHit(const DamageInfo& hit) {
    NpcBrain* brain = Brain();
    if (!brain) return;
    brain->attackedTime = Time::GameTime();
    if (brain->damaged || brain->huntPlayer || hit.explosion) return;
    // With 100 starting hit points, 70 left keeps the current target and 60 left goes on to
    // Retarget.
    if (hitPoints >= InitialHitPoints() * kRetargetShare) return;
    Retarget(*brain, hit);
}

void NpcDamageReceiver::Retarget(NpcBrain& brain, const DamageInfo& hit) const {
    const GameObject* attacker = hit.attacker.Get();
    const bool byPlayer =
        hit.fromPlayer || (attacker && brain.playerTransform && &attacker->transform == brain.playerTransform.Get());
    if (byPlayer) {
        // Leaves damaged unset, so a later hit from a hostile NPC can still turn this one.
        if (brain.ignoreFriendlyFire) return;
        brain.TargetPlayer();
        brain.playerAttacked = true;
        brain.damaged = true;
        return;
    }
    NpcBrain* other = attacker ? attacker->GetComponent<NpcBrain>() : nullptr;
    if (!other || other == &brain || other->factionNum == brain.factionNum) return;
    brain.TargetNpc(*other);
    brain.damaged = true;
}

void NpcDamageReceiver::OnDeath(const DamageInfo& hit) {
    if (NpcBrain* brain = Brain()) {
        brain->StopAllTasks();
        brain->OnKilled();
        // Comes before NpcDied: the spawner's LiveCount tells the dead by their switched-off
        // brains.
        brain->SetEnabled(false);
        if (NpcSpawner* spawner = brain->spawnerComponent.Get()) spawner->NpcDied();
    }
    if (NpcAttack* attack = GetComponent<NpcAttack>()) attack->Stop();
    MoveCollidersTo(transform(), deadLayer);
    onDyingFall.Invoke(hit);
}

}  // namespace hh
