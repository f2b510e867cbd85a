#pragma once

#include "platform/core/EventHook.h"
#include "platform/kits/fps/DamageReceiver.h"

namespace hh {

class NpcBrain;

// An NPC's hit points, on the NPC's own object next to its brain: hits come from the player's
// weapons, from other NPCs' attacks and from explosions.
//
// Every hit the NPC takes while alive stamps the brain's attackedTime. A hit that finds the NPC
// below 65 % of the hit points it started with, not yet retargeted (damaged) and not hunting,
// turns it on a known attacker, unless the hit came from an explosion:
//  - on the player, unless the NPC ignores friendly fire (playerAttacked is set too);
//  - on an NPC of another faction.
//
// The hit that takes the last hit points kills the NPC, once: its brain's tasks stop, the brain is
// told (OnKilled) and switched off, a running attack ends, every object of the NPC that carries a
// collider moves to deadLayer, out of the layers NPCs look through, its spawner counts it out, and
// onDyingFall hands the killing hit to whatever plays the body's fall.
class NpcDamageReceiver : public DamageReceiver {
public:
    // Below this share of the starting hit points a hit turns the NPC on its attacker.
    static constexpr float kRetargetShare = 0.65f;

    int deadLayer = 2;
    EventHook<const DamageInfo&> onDyingFall;

protected:
    void OnHit(const DamageInfo& hit) override;
    void OnDeath(const DamageInfo& hit) override;

private:
    // The brain on the same object, whichever of the two was added first.
    NpcBrain* Brain();
    void Retarget(NpcBrain& brain, const DamageInfo& hit) const;

    Ref<NpcBrain> brain_;
};

}  // namespace hh
