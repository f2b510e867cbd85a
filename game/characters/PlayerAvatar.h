#pragma once

#include <vector>

#include "game/characters/BodyBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class PlayerWeapons;
class VisibleBody;
struct BodyDescription;

// On the hand of the player's full body: of the models it holds, one per weapon slot, shows the
// one of the weapon in the player's hands.
class ThirdPersonWeapon : public Component {
public:
    Ref<PlayerWeapons> weapons;
    std::vector<Ref<GameObject>> models;  // by weapon slot

    void LateUpdate() override;

private:
    int shown_ = -2;
};

// What a player looks like: the full body on the visible body's object (legs always drawn, the
// rest only in third person), a model of each weapon held in its right hand, and the same models
// as the first-person weapons, one under each weapon of the holder, drawn only in first person.
// Slot n carries the weapon model n mod 5 of the shop's list.
struct PlayerAvatar {
    BodyRig rig;
    Ref<ThirdPersonWeapon> heldWeapon;
    std::vector<Ref<GameObject>> viewModels;  // by weapon slot; empty where a slot holds no weapon
};

// `feetBelowOrigin`: how far below the player's origin its feet are (the player's origin is the
// centre of its capsule).
PlayerAvatar DressPlayer(VisibleBody& body, PlayerWeapons& weapons, const BodyDescription& description,
                         float feetBelowOrigin);

}  // namespace hh
