#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace hh {

class PlayerWeapons;

// Puts the weapon confirmed in the armory ("WeaponSelected") in the player's hands on every level
// that starts with the default weapon; the levels with a weapon of their own (3 and 5) keep it.
// A stored position outside the armory's list, or a weapon not unlocked, leaves the default weapon
// in hand with a warning. It runs after the player's weapons have armed for the level: put it on
// the weapon holder after PlayerWeapons.
class ConfirmedWeapon : public Component {
public:
    Ref<PlayerWeapons> weapons;
    // The armory's weapon names in list order, and the player's weapon slot of each position.
    std::vector<std::string> guns;
    std::vector<int> slots;
    // Whether the weapon of that name may be used; none means every weapon may.
    std::function<bool(const std::string&)> isUnlocked;

    void Start() override;

    // The slot the confirmed weapon goes to on this level, or -1 when the level keeps the weapon it
    // starts with.
    int ChosenSlot() const;
};

}  // namespace hh
