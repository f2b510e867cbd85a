#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace hh {

class PlayerController;
class PlayerInput;
class WeaponBehavior;

// The player's weapons, on the weapon holder: numbered slots, each a weapon (or empty), owned or
// not; the one in hand is the only one switched on. The player starts each level with the weapon
// of that level (StartingWeaponFor) and owns the special ones it hands out. Weapon keys 1 to 5
// pick the first to fifth owned weapon.
//
// The grenade input starts an off-hand throw when grenades are left: offhandThrowActive is on for
// throwTime, and halfway through onOffhandThrow hands the game where the grenade leaves the view
// and in which direction.
class PlayerWeapons : public Component {
public:
    std::vector<Ref<WeaponBehavior>> weaponOrder;
    // The player these weapons belong to; the first PlayerController in the scene when unset.
    Ref<PlayerController> player;
    int currentWeapon = 0;
    int grenades = 0;
    float throwTime = 0.8f;
    bool offhandThrowActive = false;

    EventHook<const glm::vec3&, const glm::vec3&> onOffhandThrow;

    // The slot each level starts with, level 1 first (the game's level rules); slot 0 for a level
    // the list does not reach.
    std::vector<int> levelWeapons;

    int StartingWeaponFor(int level) const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Takes the starting weapon of that level in hand; the special ones become owned.
    void ArmForLevel(int level);
    // Takes an owned weapon in hand; false when the slot is empty or not owned.
    bool SelectWeapon(int slot);
    WeaponBehavior* CurrentWeaponBehavior() const;
    WeaponBehavior* WeaponIn(int slot) const;

private:
    void Show(int slot);
    Task OffhandThrow();

    Ref<PlayerInput> input_;
};

}  // namespace hh
