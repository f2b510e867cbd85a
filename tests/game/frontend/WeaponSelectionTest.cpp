/*
 * Tests the weapon handlers by calling their methods directly, without taps or the real scenes.
 * The fixture builds the shop but leaves it closed; a test prepares settings, names or buttons,
 * calls Open, steps through the weapons and reads which weapon, buttons and locks are active.
 * Settings holds the coins, the unlocked weapons and the confirmed position. Methods that leave
 * the screen need one more frame before the scene name is checked.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/UpdateCoins.h"
#include "game/frontend/WeaponSelection.h"
#include "game/frontend/WeaponSelectionHandler.h"

namespace hh::test {
namespace {

// Five weapons under the handler, a lock overlay per weapon, the select and unlock buttons and the
// not-enough-coins notice. The first weapon's buttons start as a scene would set them.
class WeaponSelectionTest : public FrontendFixture {
protected:
    WeaponSelectionTest() {
        AddMarkerScenes();
        AddGameManager();
        handler = &MakeShop();
    }

    // Left to each test, so that it can change `guns`, the buttons or the settings before the
    // handler becomes active and runs its first frame.
    void Open() {
        handler->gameObject().SetActive(true);
        Frames(1);
    }
    // Counts on FindObject passing over hidden objects, so null means hidden as well as absent.
    bool Shown(const std::string& name) const { return engine->FindObject(name) != nullptr; }
    std::string ShownWeapon() const {
        // Gives the first shown weapon in list order and would not notice a second one, which is
        // why the opening test also counts them.
        for (const std::string& gun : handler->guns)
            if (Shown(gun)) return gun;
        return "";
    }
    bool SelectShown() const { return handler->select->gameObject().ActiveSelf(); }
    bool UnlockShown() const { return handler->unlock->gameObject().ActiveSelf(); }
    bool LockShown(int position) const { return handler->LockObjs[position]->ActiveSelf(); }

    WeaponSelectionHandler* handler = nullptr;
};

TEST_F(WeaponSelectionTest, OpensOnTheFirstWeaponAloneWithTheScenesButtons) {
    handler->select->gameObject().SetActive(false);  // whatever the scene set stays until a step
    Open();
    EXPECT_EQ(ShownWeapon(), "ak47");
    int shown = 0;
    for (const std::string& gun : handler->guns) shown += Shown(gun);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(SelectShown());
}

TEST_F(WeaponSelectionTest, SteppingRightThroughLockedWeaponsAndWrappingToTheFreeOne) {
    Open();
    handler->ToggleRight();
    EXPECT_EQ(ShownWeapon(), "m4");
    EXPECT_FALSE(SelectShown());
    EXPECT_TRUE(UnlockShown());
    EXPECT_TRUE(LockShown(1));
    handler->LockObjs[3]->SetActive(false);  // shotgun's overlay, so its step is seen to show it
    // From the m4 at 1, three steps pass the sniper and the shotgun and end on the mp5 at 4; the
    // step after that wraps to 0.
    for (int i = 0; i < 3; ++i) handler->ToggleRight();
    EXPECT_EQ(ShownWeapon(), "mp5");
    EXPECT_TRUE(LockShown(3));
    handler->ToggleRight();
    EXPECT_EQ(ShownWeapon(), "ak47");
    EXPECT_EQ(handler->Index(), 0);
    EXPECT_TRUE(SelectShown());
    EXPECT_FALSE(UnlockShown());
    for (int position = 1; position < 5; ++position) EXPECT_TRUE(LockShown(position)) << "left as they were";
}

TEST_F(WeaponSelectionTest, AStoredOneUnlocksThatWeaponOnly) {
    const struct {
        int stored;
        // Only a stored value of exactly 1 unlocks; 2 and -1 count as locked, just like 0.
        bool unlocked;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings::SetInt("sniper", c.stored);
        while (handler->Index() != 2) handler->ToggleRight();
        EXPECT_EQ(SelectShown(), c.unlocked);
        EXPECT_EQ(UnlockShown(), !c.unlocked);
        EXPECT_EQ(LockShown(2), !c.unlocked);
        // Moves off the sniper so the next case has to step onto it again. Otherwise the loop
        // above would not run and the buttons would still show the last case.
        handler->ToggleRight();
    }
}

TEST_F(WeaponSelectionTest, SteppingLeftFromTheFirstGoesToTheLast) {
    Open();
    handler->ToggleLeft();
    EXPECT_EQ(ShownWeapon(), "mp5");
    EXPECT_EQ(handler->Index(), 4);
    EXPECT_TRUE(UnlockShown());
}

TEST_F(WeaponSelectionTest, ANameOutsideTheFiveChangesNoButton) {
    // Only the list entry changes, while the object is still called m4. Stepping therefore shows
    // the weapon by its position, but its unlock state goes by the name.
    handler->guns[1] = "crossbow";
    Open();
    handler->ToggleRight();
    EXPECT_TRUE(Shown("m4"));
    EXPECT_TRUE(SelectShown());
    EXPECT_FALSE(UnlockShown());
}

TEST_F(WeaponSelectionTest, ConfirmStoresThePositionWhetherUnlockedOrNotAndGoesToLevelSelection) {
    Open();
    for (int i = 0; i < 3; ++i) handler->ToggleRight();
    handler->Confirm();
    EXPECT_EQ(Settings::GetInt("WeaponSelected", -1), 3);
    Frames(1);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(WeaponSelectionTest, TheUnlockButtonSpendsTheStoredCoinsOrSaysThereAreTooFew) {
    // 700 lies between the two prices: the sniper at 900 is refused, and the m4 at 500 leaves 200.
    Settings::SetInt("score", 700);
    GameObject& wallet = Object("Wallet");
    auto& coins = wallet.AddComponent<UpdateCoins>();
    coins.coinText = Object("WalletText").AddComponent<Text>();
    Open();
    EXPECT_EQ(coins.coinText->text, "700");

    handler->ToggleRight();
    handler->ToggleRight();  // the sniper, 900
    handler->BuyWeapon();
    EXPECT_TRUE(handler->noCoins->ActiveSelf());
    EXPECT_EQ(Settings::GetInt("sniper"), 0);
    handler->Ok();
    EXPECT_FALSE(handler->noCoins->ActiveSelf());

    handler->ToggleLeft();  // the m4, 500
    handler->BuyWeapon();
    EXPECT_EQ(Settings::GetInt("m4"), 1);
    EXPECT_EQ(Settings::GetInt("score"), 200);
    EXPECT_EQ(coins.coinText->text, "200");
    EXPECT_TRUE(SelectShown());
    EXPECT_FALSE(LockShown(1));
    handler->BuyWeapon();
    EXPECT_EQ(Settings::GetInt("score"), 200) << "an unlocked weapon is not bought twice";
}

TEST_F(WeaponSelectionTest, NothingStoredShowsNoCoins) {
    auto& coins = Object("Wallet").AddComponent<UpdateCoins>();
    coins.coinText = Object("WalletText").AddComponent<Text>();
    // A figure that is plainly not the answer, so the 0 must have been written by the component.
    coins.coinText->text = "999";
    Frames(1);
    EXPECT_EQ(coins.coinText->text, "0");
}

TEST_F(WeaponSelectionTest, AScreenWithoutWeaponsStepsNowhere) {
    GameObject& empty = Object("NoWeapons");
    // With no weapons there is nothing to wrap around to, so both steps must leave the index at 0
    // and log no error.
    auto& bare = empty.AddComponent<WeaponSelectionHandler>();
    Frames(1);
    bare.ToggleRight();
    bare.ToggleLeft();
    EXPECT_EQ(bare.Index(), 0);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(WeaponSelectionTest, BackAndNextLeaveThroughTheGameState) {
    Open();
    handler->BackButtonClick();
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
    // The scene has changed since the first handler was used, so the second way out is tried on a
    // new one.
    engine->CreateObject("Weapons").AddComponent<WeaponSelectionHandler>().NextButtonClick();
    Frames(1);
    EXPECT_EQ(SceneName(), "Loading");
}

TEST_F(WeaponSelectionTest, ThePlainTwinCyclesAndConfirmsWithoutTheUnlockDisplay) {
    // Created inactive, so the three weapons are already its children when the component first
    // runs.
    GameObject& twin = Object("Twin", nullptr, false);
    auto& plain = twin.AddComponent<WeaponSelection>();
    for (const char* gun : {"a", "b", "c"}) Object(std::string("twin ") + gun, &twin);
    twin.SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown("twin a"));
    // Left from 0 wraps to c at 2; two steps right then go through 0 to b at 1, the position
    // Confirm stores.
    plain.ToggleLeft();
    EXPECT_TRUE(Shown("twin c"));
    EXPECT_FALSE(Shown("twin a"));
    plain.ToggleRight();
    plain.ToggleRight();
    EXPECT_TRUE(Shown("twin b"));
    plain.Confirm();
    EXPECT_EQ(Settings::GetInt("WeaponSelected", -1), 1);
    Frames(1);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

}  // namespace
}  // namespace hh::test
