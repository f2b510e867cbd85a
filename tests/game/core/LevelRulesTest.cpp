#include <gtest/gtest.h>

#include <string>

#include "game/core/LevelRules.h"

namespace hh {
namespace {

// Every level's row, as the levels play: which pickup arms the way out, what the last objective
// does, the finish point, the open button's delay, the fire button, the pickup sound, the main door,
// the weapon in hand at the start.
TEST(LevelRules, EachLevelHasItsOwnRow) {
    struct Row {
        int level;
        bool armOnFirst;
        AllCollected onAll;
        const char* log;
        bool finish;
        bool openButton;
        float delay;
        bool fire;
        bool grabSound;
        bool doorOpen;
        int weapon;
    };
    const Row rows[] = {
        {1, true, AllCollected::Nothing, "LEVEL UP", false, true, 3.0f, false, true, false, 0},
        {2, false, AllCollected::Complete, "LEVEL UP", false, false, 2.0f, false, true, true, 0},
        {3, false, AllCollected::Complete, "magic key", false, false, 2.0f, false, true, true, 14},
        {4, false, AllCollected::Complete, "LEVEL UP", true, false, 2.0f, false, true, true, 0},
        {5, false, AllCollected::Complete, "LEVEL UP", false, false, 2.0f, true, false, true, 3},
        {6, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        {7, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        {8, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        {9, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        {10, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        // Past the last level the last level's rules hold; below the first, no special rule does.
        {11, false, AllCollected::ArmOpenButton, "LEVEL UP", false, true, 2.0f, false, true, true, 0},
        {0, false, AllCollected::Nothing, "LEVEL UP", false, false, 2.0f, false, true, false, 0},
        {-3, false, AllCollected::Nothing, "LEVEL UP", false, false, 2.0f, false, true, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelRules& rules = RulesFor(row.level);
        EXPECT_EQ(rules.armOnFirstObjective, row.armOnFirst);
        EXPECT_EQ(rules.onAllCollected, row.onAll);
        EXPECT_EQ(std::string(rules.completionLog), row.log);
        EXPECT_EQ(rules.finishPointCompletes, row.finish);
        EXPECT_EQ(rules.opensWithButton, row.openButton);
        EXPECT_FLOAT_EQ(rules.openButtonDelay, row.delay);
        EXPECT_EQ(rules.showsFireButton, row.fire);
        EXPECT_EQ(rules.grabSound, row.grabSound);
        EXPECT_EQ(rules.mainDoorOpenAtStart, row.doorOpen);
        EXPECT_EQ(rules.startingWeapon, row.weapon);
    }
}

}  // namespace
}  // namespace hh
