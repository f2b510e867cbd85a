#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"

namespace hh {

// One hit as the receiver sees it.
struct DamageInfo {
    float amount = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 direction{0.0f};  // the way the hit travelled
    Ref<GameObject> attacker;   // empty when unknown
    bool fromPlayer = false;
    bool explosion = false;
};

// The hit points of a character the player or an NPC can hurt. A hit taken while it still has hit
// points raises onDamaged before they fall, so listeners weigh the state the hit found (NPC brains
// retarget from there); the hit that takes the last ones raises onDied once. Hits on a dead
// receiver change nothing. A receiver with rules of its own overrides OnHit and OnDeath, which
// run just before the two hooks.
class DamageReceiver : public Component {
public:
    float hitPoints = 100.0f;
    bool dead = false;
    // Set once a player's shot has set off the weapons' one-time rule for this target (a shot on a
    // layer-13 target), so that firing on at the fallen target does not set it off again.
    bool shotDown = false;

    EventHook<const DamageInfo&> onDamaged;
    EventHook<> onDied;

    void ApplyDamage(float amount);
    void ApplyDamage(const DamageInfo& hit);
    // The hit points it had when the first hit came (the scene may set them after creation), for
    // rules that weigh what is left.
    float InitialHitPoints() const { return hitTaken_ ? initialHitPoints_ : hitPoints; }

protected:
    virtual void OnHit(const DamageInfo& /*hit*/) {}
    virtual void OnDeath(const DamageInfo& /*hit*/) {}

private:
    float initialHitPoints_ = 100.0f;
    bool hitTaken_ = false;
};

}  // namespace hh
