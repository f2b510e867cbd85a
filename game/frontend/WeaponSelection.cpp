/*
 * Steps a position through this object's children and stores that position on confirm before level
 * selection loads. Start fills the list, and until then a step returns early because the list is
 * empty. A step hides the entry at the old position, moves the position, then shows the new entry.
 */
#include "game/frontend/WeaponSelection.h"

#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/Show.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"

namespace hh {

WeaponSelection::WeaponSelection() {
    ExposeMethod("ToggleRight", [this] { ToggleRight(); });
    ExposeMethod("ToggleLeft", [this] { ToggleLeft(); });
    ExposeMethod("Confirm", [this] { Confirm(); });
}

void WeaponSelection::Start() {
    weaponsList = ChildrenShowingFirst(transform());
}

void WeaponSelection::ToggleRight() {
    if (weaponsList.empty()) return;  // nothing to step through
    ShowCurrent(false);
    index = WrapIndex(index, 1, static_cast<int>(weaponsList.size()));
    ShowCurrent(true);
}

void WeaponSelection::ToggleLeft() {
    if (weaponsList.empty()) return;
    // Hiding comes before the index changes, because ShowCurrent acts on whatever index holds at
    // that moment.
    ShowCurrent(false);
    index = WrapIndex(index, -1, static_cast<int>(weaponsList.size()));
    ShowCurrent(true);
}

void WeaponSelection::Confirm() {
    // The list is not consulted here: with no children, the starting position 0 is stored.
    Settings::SetInt(SettingsKeys::WeaponSelected, index);
    SceneManager::LoadScene(SceneNames::LevelSelection);
}

void WeaponSelection::ShowCurrent(bool shown) const {
    ShowEntry(weaponsList, index, shown);
}

}  // namespace hh
