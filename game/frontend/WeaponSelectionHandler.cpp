/*
 * Runs the weapon screen on one shared position, which selects the child on show, its name in
 * guns, its price in coins and its lock overlay. A step moves the position, then sets the buttons
 * and overlay from the stored unlock state. Buying changes that stored state first and then runs
 * the same refresh, so the screen follows the settings and keeps no unlock flags of its own. Scene
 * changes go through the game manager, except for Confirm, which loads level selection directly.
 */
#include "game/frontend/WeaponSelectionHandler.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/Show.h"
#include "game/frontend/UpdateCoins.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

constexpr const char* kFreeWeapon = "ak47";

// A weapon's name doubles as its settings key, so this check keeps other strings in guns from
// being read or written as settings.
bool IsKeyedWeapon(const std::string& gun) {
    return gun == SettingsKeys::M4 || gun == SettingsKeys::Sniper || gun == SettingsKeys::Shotgun ||
           gun == SettingsKeys::Mp5;
}

void ShowButton(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void ChangeScene(const char* scene) {
    // Without a game manager the screen stays where it is and an error is logged.
    if (GameManager::Instance)
        GameManager::Instance->ChangeScene(scene);
    else
        Debug::LogError(std::string("WeaponSelectionHandler: no GameManager to load ") + scene);
}

}  // namespace

bool IsWeaponUnlocked(const std::string& gun) {
    // The free weapon is settled without reading the settings. For the others only a stored 1
    // counts, and a key that was never written reads as 0, which means locked.
    return gun == kFreeWeapon || (IsKeyedWeapon(gun) && Settings::GetInt(gun, 0) == 1);
}

WeaponSelectionHandler::WeaponSelectionHandler() {
    ExposeMethod("ToggleRight", [this] { ToggleRight(); });
    ExposeMethod("ToggleLeft", [this] { ToggleLeft(); });
    ExposeMethod("WeaponSwitch", [this] { WeaponSwitch(); });
    ExposeMethod("Confirm", [this] { Confirm(); });
    ExposeMethod("Ok", [this] { Ok(); });
    ExposeMethod("NextButtonClick", [this] { NextButtonClick(); });
    ExposeMethod("BackButtonClick", [this] { BackButtonClick(); });
    ExposeMethod("UnlockLevels", [this] { UnlockLevels(); });
    ExposeMethod("BuyWeapon", [this] { BuyWeapon(); });
}

// The first weapon's buttons and overlay keep the state the scene gave them.
void WeaponSelectionHandler::Start() {
    weaponsList = ChildrenShowingFirst(transform());
    // Music needs both the sound manager and the clip registry; if either is absent the screen
    // opens without asking for it.
    if (SoundManager* sounds = SoundManager::Instance(); sounds && AudioClipsSource::Instance)
        sounds->PlayBackgroundMusic(AudioClipsSource::Instance->LevelSelectionClip);
}

void WeaponSelectionHandler::ToggleRight() {
    if (weaponsList.empty()) return;  // nothing to step through
    ShowCurrent(false);
    index = WrapIndex(index, 1, static_cast<int>(weaponsList.size()));
    // This runs after the index has moved, since it reads the new position to choose the buttons
    // and the overlay.
    WeaponSwitch();
    ShowCurrent(true);
}

void WeaponSelectionHandler::ToggleLeft() {
    if (weaponsList.empty()) return;
    ShowCurrent(false);
    index = WrapIndex(index, -1, static_cast<int>(weaponsList.size()));
    WeaponSwitch();
    ShowCurrent(true);
}

// A name outside the five, or a position past `guns`, changes nothing: the buttons keep what the
// previous weapon left.
void WeaponSelectionHandler::WeaponSwitch() {
    if (index < 0 || index >= static_cast<int>(guns.size())) return;
    const std::string& gun = guns[static_cast<std::size_t>(index)];
    // LockObjs may be shorter than guns; a weapon beyond its end gets an empty reference, so the
    // list is not read out of range.
    const Ref<GameObject> lock =
        index < static_cast<int>(LockObjs.size()) ? LockObjs[static_cast<std::size_t>(index)] : Ref<GameObject>();
    // This branch sets the buttons only and leaves the free weapon's overlay as it is.
    if (gun == kFreeWeapon) {
        ShowButton(select, true);
        ShowButton(unlock, false);
    } else if (IsKeyedWeapon(gun)) {
        const bool unlocked = Settings::GetInt(gun, 0) == 1;
        ShowButton(select, unlocked);
        ShowButton(unlock, !unlocked);
        if (unlocked)
            Hide(lock);
        else
            Show(lock);
    }
}

void WeaponSelectionHandler::Confirm() {
    Settings::SetInt(SettingsKeys::WeaponSelected, index);
    SceneManager::LoadScene(SceneNames::LevelSelection);
}

void WeaponSelectionHandler::Ok() { Hide(noCoins); }

void WeaponSelectionHandler::NextButtonClick() { ChangeScene(SceneNames::Loading); }

void WeaponSelectionHandler::BackButtonClick() { ChangeScene(SceneNames::MainMenu); }

// The level number is ignored, so any value leads to the loading scene.
void WeaponSelectionHandler::LevelButtonPressed(int /*val*/) { NextButtonClick(); }

void WeaponSelectionHandler::UnlockLevels() { UnlockLevelButtons(LvlUnlocked, LockObjs, LevelObjs); }

void WeaponSelectionHandler::BuyWeapon() {
    if (index < 0 || index >= static_cast<int>(guns.size())) return;
    const std::string& gun = guns[static_cast<std::size_t>(index)];
    // A weapon that is already unlocked leaves here, so a second press does not charge again.
    if (!IsKeyedWeapon(gun) || IsWeaponUnlocked(gun)) return;
    // A weapon with no entry in coins has a price of 0.
    const int price = index < static_cast<int>(coins.size()) ? coins[static_cast<std::size_t>(index)] : 0;
    const int wallet = Settings::GetInt(SettingsKeys::Score, 0);
    // Having exactly the price is enough: 500 coins buy a weapon at 500 and leave 0, while 499
    // show noCoins and store nothing.
    if (wallet < price) {
        Show(noCoins);
        return;
    }
    Settings::SetInt(SettingsKeys::Score, wallet - price);
    // The unlock has to be stored before WeaponSwitch runs, because that method reads it back to
    // swap the unlock button for select.
    Settings::SetInt(gun, 1);
    Debug::Log("Weapon unlocked: " + gun);
    WeaponSwitch();
    // The coin displays are told last, once the reduced total is stored, because they read it from
    // there.
    for (UpdateCoins* display : FindObjectsOfType<UpdateCoins>()) display->ShowScore();
}

void WeaponSelectionHandler::ShowCurrent(bool shown) const {
    ShowEntry(weaponsList, index, shown);
}

}  // namespace hh
