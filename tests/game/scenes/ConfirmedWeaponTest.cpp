/*
 * Loads a level for each row of a table of stored settings, then checks which slot the player
 * holds, that its weapon is owned and active, and whether a warning was logged. The rows share one
 * settings store and one log, so each row empties both before it loads its level.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LevelPlayFixture.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/settings/Settings.h"

namespace hh::test {
namespace {

// The weapon confirmed in the armory, in the player's hands as the level starts.
class ConfirmedWeaponTest : public LevelPlayFixture {
protected:
    // Looked up afresh on each call, so it reads the level just loaded; a level must be loaded
    // first.
    const PlayerWeapons& Weapons() const { return *Find("Weapons")->GetComponent<PlayerWeapons>(); }
};

TEST_F(ConfirmedWeaponTest, LevelsStartingWithTheDefaultWeaponHandOutTheConfirmedOneIfUnlocked) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // "WeaponSelected"
        bool m4Bought;
        int level;
        int slot;
        const char* warning;  // nullptr: none
    };
    // A stored 1 with the m4 bought gives slot 1 on levels 1 and 9, while level 3 still gives its
    // 14. Without the purchase the same 1 falls back to slot 0 and warns.
    const Case cases[] = {
        {"nothing confirmed", std::nullopt, true, 1, 0, nullptr},
        {"the ak47, always unlocked", 0, false, 1, 0, nullptr},
        {"the m4, bought", 1, true, 1, 1, nullptr},
        {"the m4 on a later level", 1, true, 9, 1, nullptr},
        {"level 3 keeps its own", 1, true, 3, 14, nullptr},
        {"level 5 keeps its own", 1, true, 5, 3, nullptr},
        {"the m4, locked", 1, false, 1, 0, "the stored weapon m4 is locked"},
        {"past the armory", 7, true, 1, 0, "the stored weapon 7 is not in the armory"},
        {"below the armory", -1, true, 1, 0, "the stored weapon -1 is not in the armory"},
    };
    for (const Case& c : cases) {
        // Without this the locked row would still find the m4 bought by the rows before it.
        Settings::DeleteAll();
        if (c.stored) Settings::SetInt("WeaponSelected", *c.stored);
        if (c.m4Bought) Settings::SetInt("m4", 1);
        log.Clear();
        LoadLevel(c.level);
        EXPECT_EQ(Weapons().currentWeapon, c.slot) << c.name;
        const WeaponBehavior* inHand = Weapons().CurrentWeaponBehavior();
        ASSERT_NE(inHand, nullptr) << c.name;
        EXPECT_TRUE(inHand->haveWeapon) << c.name;
        EXPECT_TRUE(inHand->gameObject().ActiveSelf()) << c.name;
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
        else
            EXPECT_FALSE(log.Contains(LogLevel::Warning, "ConfirmedWeapon")) << c.name;
    }
}

}  // namespace
}  // namespace hh::test
