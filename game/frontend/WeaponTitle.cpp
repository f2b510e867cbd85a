/*
 * Writes the shop caption from the weapon table and the stored unlock state, adding the price
 * while locked.
 */
#include "game/frontend/WeaponTitle.h"

#include <string>

#include "game/frontend/WeaponModels.h"
#include "game/frontend/WeaponSelectionHandler.h"

namespace hh {

void WeaponTitle::Show(std::size_t index) {
    if (!title || index >= WeaponModels().size()) return;
    const WeaponModel& model = WeaponModels()[index];
    title->text = IsWeaponUnlocked(model.gun)
                      ? model.title
                      : std::string(model.title) + "  -  " + std::to_string(model.price) + " COINS";
}

void WeaponTitle::Unlock() {
    if (!shop) return;
    shop->BuyWeapon();
    // Runs after the purchase, so a weapon just unlocked loses its price.
    Show(static_cast<std::size_t>(shop->Index()));
}

}  // namespace hh
