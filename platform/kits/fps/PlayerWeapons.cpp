/*
 * Keeps one weapon slot in hand and runs the grenade throw. Start arms the slot for the player's
 * level, or for level 1 without a player, and Update then turns polled input into a weapon switch
 * or a throw task. Both ways of changing weapon end in Show, which checks no ownership itself;
 * SelectWeapon does that before calling it.
 */
#include "platform/kits/fps/PlayerWeapons.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/WeaponBehavior.h"

namespace hh {
int PlayerWeapons::StartingWeaponFor(int level) const {
    // Levels count from 1: level 1 reads entry 0, and with two entries level 3 falls back to slot
    // 0.
    if (level < 1 || level > static_cast<int>(levelWeapons.size())) return 0;
    return levelWeapons[static_cast<std::size_t>(level - 1)];
}

void PlayerWeapons::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
    if (player) input_ = PlayerInput::On(player->gameObject());
    ArmForLevel(player ? player->level : 1);
}

void PlayerWeapons::Update() {
    if (!input_) return;
    // Polled before the death check, so the input keeps being read while a dead player's presses
    // do nothing.
    input_->Poll();
    if (player && player->IsDead()) return;
    if (input_->selectWeapon >= 0) {
        int owned = -1;
        for (int slot = 0; slot < static_cast<int>(weaponOrder.size()); ++slot) {
            const WeaponBehavior* weapon = WeaponIn(slot);
            // Counts owned weapons, not slots: with slots 0, 2 and 3 owned, selectWeapon 1 takes
            // slot 2. A number past the last owned weapon changes nothing.
            if (weapon && weapon->haveWeapon && ++owned == input_->selectWeapon) {
                SelectWeapon(slot);
                break;
            }
        }
    }
    if (input_->grenadePress && grenades > 0 && !offhandThrowActive) StartTask("OffhandThrow", OffhandThrow());
}

// Switching the holder off ends the throw task where it stood.
void PlayerWeapons::OnDisable() { offhandThrowActive = false; }

void PlayerWeapons::ArmForLevel(int level) {
    const int slot = StartingWeaponFor(level);
    WeaponBehavior* weapon = WeaponIn(slot);
    if (!weapon && slot != 0) {
        Debug::LogWarning("PlayerWeapons: level " + std::to_string(level) + " starts with weapon slot " +
                          std::to_string(slot) + ", which holds no weapon; taking slot 0");
        Show(0);
        return;
    }
    // Slot 0 is shown without being granted; its haveWeapon stays as it was set.
    if (weapon && slot != 0) weapon->haveWeapon = true;
    Show(slot);
}

bool PlayerWeapons::SelectWeapon(int slot) {
    const WeaponBehavior* weapon = WeaponIn(slot);
    if (!weapon || !weapon->haveWeapon) return false;
    Show(slot);
    return true;
}

WeaponBehavior* PlayerWeapons::CurrentWeaponBehavior() const { return WeaponIn(currentWeapon); }

WeaponBehavior* PlayerWeapons::WeaponIn(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    return weaponOrder[static_cast<std::size_t>(slot)].Get();
}

void PlayerWeapons::Show(int slot) {
    // An empty slot is accepted: every weapon is switched off and CurrentWeaponBehavior gives
    // nullptr.
    currentWeapon = slot;
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (WeaponBehavior* weapon = WeaponIn(i)) weapon->gameObject().SetActive(i == slot);
}

Task PlayerWeapons::OffhandThrow() {
    offhandThrowActive = true;
    co_await WaitForSeconds(throwTime * 0.5f);
    const Transform& from = player && player->view ? *player->view : transform();
    // The grenade is spent only here, 0.4 s into a 0.8 s throw, so a throw cut short earlier costs
    // none.
    --grenades;
    onOffhandThrow.Invoke(from.Position(), from.Forward());
    co_await WaitForSeconds(throwTime * 0.5f);
    offhandThrowActive = false;
}

}  // namespace hh
