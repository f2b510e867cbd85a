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
    weaponsList.clear();
    for (Transform* child : transform().Children()) weaponsList.emplace_back(child->gameObject());
    for (const Ref<GameObject>& weapon : weaponsList) Hide(weapon);
    if (!weaponsList.empty()) Show(weaponsList.front());
}

void WeaponSelection::ToggleRight() {
    if (weaponsList.empty()) return;  // nothing to step through
    ShowCurrent(false);
    index += 1;
    if (index >= static_cast<int>(weaponsList.size())) index = 0;
    ShowCurrent(true);
}

void WeaponSelection::ToggleLeft() {
    if (weaponsList.empty()) return;
    ShowCurrent(false);
    index -= 1;
    if (index < 0) index = static_cast<int>(weaponsList.size()) - 1;
    ShowCurrent(true);
}

void WeaponSelection::Confirm() {
    Settings::SetInt(SettingsKeys::WeaponSelected, index);
    SceneManager::LoadScene(SceneNames::LevelSelection);
}

void WeaponSelection::ShowCurrent(bool shown) const {
    if (index < 0 || index >= static_cast<int>(weaponsList.size())) return;
    if (shown)
        Show(weaponsList[static_cast<std::size_t>(index)]);
    else
        Hide(weaponsList[static_cast<std::size_t>(index)]);
}

}  // namespace hh
