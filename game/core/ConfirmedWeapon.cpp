/*
 * Start asks ChosenSlot which slot the stored armory choice maps to and, if a weapon is there,
 * marks it owned and selects it. ChosenSlot only reads the level rules, the settings and the two
 * lists. Every early return leaves the weapon in hand as it was.
 */
#include "game/core/ConfirmedWeapon.h"

#include <algorithm>

#include "game/core/LevelRules.h"
#include "game/core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

constexpr int kDefaultSlot = 0;

}  // namespace

int ConfirmedWeapon::ChosenSlot() const {
    if (CurrentLevelRules().startingWeapon != kDefaultSlot) return -1;
    // Without this check a missing key would read as position 0 and select the first gun.
    if (!Settings::HasKey(SettingsKeys::WeaponSelected)) return -1;
    const int position = Settings::GetInt(SettingsKeys::WeaponSelected, 0);
    // The shorter list sets the limit: with 5 guns and 4 slots, position 4 is refused instead of
    // reading past the end of slots.
    const int count = static_cast<int>(std::min(guns.size(), slots.size()));
    if (position < 0 || position >= count) {
        Debug::LogWarning("ConfirmedWeapon: the stored weapon " + std::to_string(position) +
                          " is not in the armory; taking the default weapon");
        return -1;
    }
    const std::string& gun = guns[static_cast<std::size_t>(position)];
    if (isUnlocked && !isUnlocked(gun)) {
        Debug::LogWarning("ConfirmedWeapon: the stored weapon " + gun + " is locked; taking the default weapon");
        return -1;
    }
    return slots[static_cast<std::size_t>(position)];
}

void ConfirmedWeapon::Start() {
    const int slot = ChosenSlot();
    if (slot < 0 || !weapons) return;
    WeaponBehavior* weapon = weapons->WeaponIn(slot);
    if (!weapon) {
        Debug::LogWarning("ConfirmedWeapon: the player has no weapon in slot " + std::to_string(slot) +
                          "; taking the default weapon");
        return;
    }
    weapon->haveWeapon = true;  // bought in the armory
    weapons->SelectWeapon(slot);
    Debug::Log("ConfirmedWeapon: slot " + std::to_string(slot) + " in hand");
}

}  // namespace hh
