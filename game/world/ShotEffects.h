#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/render/ParticleSystem.h"

namespace hh {

struct RaycastHit;

// On an armed NPC: every shot of its weapon that strikes something throws sparks off the point it
// struck, back along the surface's normal, and flashes at the muzzle. A melee blow makes neither.
class ShotEffects : public Component {
public:
    Ref<NpcAttack> attack;

    void Start() override;
    void OnDestroy() override;

    ParticleSystem* Sparks() const { return sparks_.Get(); }
    ParticleSystem* MuzzleFlash() const { return flash_.Get(); }

private:
    void OnImpact(const RaycastHit& hit);

    Ref<ParticleSystem> sparks_;
    Ref<ParticleSystem> flash_;
    int listener_ = 0;
};

}  // namespace hh
