/*
 * Checks two menu captions that are built from stored settings: the leaderboard row and the weapon
 * shop's title. Both are read back as plain text after the settings change, which shows when a
 * caption is rewritten and when it keeps its old words. The title tests also buy through the shop,
 * so caption, coins and lock have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontendFixture.h"
#include "game/frontend/LeaderboardRow.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/frontend/WeaponTitle.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace hh::test {
namespace {

class LeaderboardRowTest : public FrontendFixture {};

TEST_F(LeaderboardRowTest, ShowsTheStoredNameAndTheNightReachedWithinTheTenNights) {
    struct Case {
        const char* what;
        const char* nameSet;  // nullptr: not stored
        const char* name;
        int unlocked;  // < 0: not stored
        const char* row;
    };
    // The stored name counts only when its flag is "yes", and the night is held between 1 and 10:
    // 25 becomes 10 and 0 becomes 1.
    const Case cases[] = {
        {"nothing stored", nullptr, nullptr, -1, "1      PLAYER      1"},
        {"a name and night six", "yes", "ODA", 6, "1      ODA      6"},
        {"a name stored but not set", "no", "ODA", 3, "1      PLAYER      3"},
        {"past the last night", "yes", "KIM", 25, "1      KIM      10"},
        {"level zero counts as the first night", nullptr, nullptr, 0, "1      PLAYER      1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored, so that a null name or a negative night really
        // means a missing setting.
        Settings::DeleteAll();
        if (c.nameSet) Settings::SetString("setPlayerName", c.nameSet);
        if (c.name) Settings::SetString("PlayerName", c.name);
        if (c.unlocked >= 0) Settings::SetInt("UnlockLevel", c.unlocked);
        EXPECT_EQ(LeaderboardRow::Standing(), c.row);
    }
}

TEST_F(LeaderboardRowTest, IsWrittenAgainEachTimeThePanelOpens) {
    GameObject& panel = Object("LeaderBoardPannel", nullptr, false);
    Text& text = Object("LeaderBoardRow", &panel).AddComponent<Text>();
    // The panel is still off here, so the row is assigned before the first opening writes to it.
    panel.AddComponent<LeaderboardRow>().row = text;
    Settings::SetInt("UnlockLevel", 2);
    panel.SetActive(true);
    EXPECT_EQ(text.text, "1      PLAYER      2");
    panel.SetActive(false);
    Settings::SetInt("UnlockLevel", 4);
    EXPECT_EQ(text.text, "1      PLAYER      2") << "a closed panel is not rewritten";
    panel.SetActive(true);
    EXPECT_EQ(text.text, "1      PLAYER      4");
}

// The shop's caption over the five weapons, with the shop's prices.
class WeaponTitleTest : public FrontendFixture {
protected:
    WeaponTitleTest() {
        AddMarkerScenes();
        AddGameManager();
        shop = &MakeShop();
        GameObject& name = Object("WeaponName");
        text = &name.AddComponent<Text>();
        title = &name.AddComponent<WeaponTitle>();
        title->title = *text;
        title->shop = *shop;
        // The shop is switched on last, once the title has both its label and its shop.
        shop->gameObject().SetActive(true);
        Frames(1);
    }

    WeaponSelectionHandler* shop = nullptr;
    Text* text = nullptr;
    WeaponTitle* title = nullptr;
};

TEST_F(WeaponTitleTest, ShowsTheTitleAloneOnceUnlockedAndWithItsPriceWhileLocked) {
    title->Show(0);
    EXPECT_EQ(text->text, "AK-47") << "the free weapon has no price";
    title->Show(1);
    EXPECT_EQ(text->text, "M4  -  500 COINS");
    title->Show(4);
    // Just the price part is checked, so this weapon's name is left open.
    EXPECT_EQ(text->text.find("  -  1500 COINS") != std::string::npos, true) << text->text;
    // The lock is read from the settings by Show, so the price goes at the next call.
    Settings::SetInt("m4", 1);
    title->Show(1);
    EXPECT_EQ(text->text, "M4");
    title->Show(5);
    EXPECT_EQ(text->text, "M4") << "past the list the caption stays";
}

TEST_F(WeaponTitleTest, UnlockBuysTheShownWeaponAndDropsThePriceOnlyWhenItWasBought) {
    shop->ToggleRight();  // the M4, 500 coins
    // 300 is short of the price of 500, so the purchase is refused and the coins must stay
    // untouched.
    Settings::SetInt("score", 300);
    title->Unlock();
    EXPECT_EQ(text->text, "M4  -  500 COINS") << "too few coins: still locked";
    EXPECT_TRUE(shop->noCoins->ActiveSelf());
    EXPECT_EQ(Settings::GetInt("score", 0), 300);

    // Now the price can be paid: 600 - 500 leaves 100, and the caption loses its price without
    // another call to Show from here.
    Settings::SetInt("score", 600);
    title->Unlock();
    EXPECT_EQ(text->text, "M4");
    EXPECT_EQ(Settings::GetInt("score", 0), 100);
}

}  // namespace
}  // namespace hh::test
