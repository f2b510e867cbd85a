/*
 * Counts hit points down to a single death, remembering the value before the first hit.
 */
#include "platform/kits/fps/DamageReceiver.h"

namespace hh {

void DamageReceiver::ApplyDamage(float amount) {
    DamageInfo hit;
    hit.amount = amount;
    ApplyDamage(hit);
}

void DamageReceiver::ApplyDamage(const DamageInfo& hit) {
    if (dead) return;
    if (!hitTaken_) {
        initialHitPoints_ = hitPoints;
        hitTaken_ = true;
    }
    OnHit(hit);
    onDamaged.Invoke(hit);
    hitPoints -= hit.amount;
    if (hitPoints > 0.0f) return;
    // Set before the death callbacks, so damage they cause returns at the top.
    dead = true;
    OnDeath(hit);
    onDied.Invoke();
}

}  // namespace hh
