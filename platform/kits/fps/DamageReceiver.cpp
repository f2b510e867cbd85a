/*
 * Subtracts hits from a health count and reports them through two events.
 */
#include "platform/kits/fps/DamageReceiver.h"

namespace hh {

void DamageReceiver::Awake() { initialHitPoints_ = hitPoints; }

void DamageReceiver::ApplyDamage(float amount) {
    DamageInfo hit;
    hit.amount = amount;
    ApplyDamage(hit);
}

void DamageReceiver::ApplyDamage(const DamageInfo& hit) {
    if (dead) return;
    onDamaged.Invoke(hit);
    hitPoints -= hit.amount;
    if (hitPoints > 0.0f) return;
    // Set before onDied, so a listener that damages this receiver again changes nothing.
    dead = true;
    onDied.Invoke();
}

}  // namespace hh
