#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace hh {

// The weapon screen: the weapons are this object's children, in the order of `guns`. Stepping
// left and right shows one at a time with its select or unlock button; confirming stores the
// shown weapon's position and goes on to level selection.
class WeaponSelectionHandler : public Component {
public:
    std::vector<Ref<GameObject>> LockObjs;   // one lock overlay per weapon, in list order
    std::vector<Ref<GameObject>> LevelObjs;  // only for UnlockLevels
    Ref<Button> select;
    Ref<Button> unlock;
    int lockedWeapon = 0;    // kept for the scene; not read
    std::vector<int> coins;  // each weapon's price in coins, in list order
    std::vector<std::string> guns{"ak47", "m4", "sniper", "shotgun", "mp5"};
    Ref<GameObject> noCoins;
    int LvlUnlocked = 1;

    WeaponSelectionHandler();

    void Start() override;

    void ToggleRight();
    void ToggleLeft();
    void WeaponSwitch();
    void Confirm();
    void Ok();
    void NextButtonClick();
    void BackButtonClick();
    void LevelButtonPressed(int val);
    void UnlockLevels();
    // The unlock button: spends the shown weapon's price from the stored coins and unlocks it, or
    // shows noCoins when the coins do not reach.
    void BuyWeapon();

    int Index() const { return index; }

private:
    std::vector<Ref<GameObject>> weaponsList;
    int index = 0;

    void ShowCurrent(bool shown) const;
};

// Whether the weapon of that name is unlocked: "ak47" always, the others once 1 is stored under
// their name.
bool IsWeaponUnlocked(const std::string& gun);

}  // namespace hh
