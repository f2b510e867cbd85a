// The zombies of the ten levels as the level data places them: each stands on the navmesh, and on
// the levels they hunt a player who walks straight at the objectives is caught, while one who
// keeps out of every view cone wins within the battery. Walked at the player's walking speed
// (3 m/s), in game time on the headless engine.
#include <string>

#include <glm/geometric.hpp>

#include "game/core/TimerScript.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

constexpr float kWalkSpeed = 3.0f;  // metres a second: the player's walk

class ZombieFairnessTest : public ZombieLevelsFixture {};

TEST_F(ZombieFairnessTest, EveryZombieStandsOnTheNavmesh) {
    int zombies = 0;
    for (int level = 1; level <= 10; ++level) {
        Start(level);
        const NavMeshData* mesh = nav->Mesh();
        ASSERT_NE(mesh, nullptr) << "level " << level;
        for (const ZombieView& zombie : Zombies()) {
            ++zombies;
            const glm::vec3 feet = zombie.object->transform.Position();
            NavMeshHit hit;
            ASSERT_TRUE(mesh->SamplePosition(feet, 0.5f, hit)) << "level " << level << ": " << zombie.object->name;
            EXPECT_LT(glm::distance(glm::vec2(hit.position.x, hit.position.z), glm::vec2(feet.x, feet.z)), 0.05f)
                << "level " << level << ": " << zombie.object->name << " stands off the navmesh";
            EXPECT_LT(std::abs(hit.position.y - feet.y), 0.2f) << "level " << level << ": " << zombie.object->name;
        }
    }
    EXPECT_GE(zombies, 12) << "from level 1's lone zombie to level 10's houseful";
}

// Level 1's lone zombie stands in the dark kitchen with its back to the way to the garage: the
// first level is won by walking straight at the objectives.
TEST_F(ZombieFairnessTest, TheFirstLevelsLoneZombieLetsAStraightWalkerBy) {
    Start(1);
    ASSERT_EQ(Zombies().size(), 1u);
    std::string failure;
    ASSERT_TRUE(PlayThrough(false, kWalkSpeed, failure)) << failure;
    Until([&] { return FailedShown() || CompleteShown(); }, 4.0);
    EXPECT_FALSE(AnyZombieRunsOrKills());
    EXPECT_TRUE(CompleteShown());
}

// The levels whose zombies stand between the player and the objectives (docs/LEVELS.md: hunted).
class HuntedZombieLevelTest : public ZombieLevelsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HuntedZombieLevelTest, AWalkStraightAtTheObjectivesIsCaught) {
    Start(GetParam());
    SendTheNpcsAway();
    std::string failure;
    ASSERT_TRUE(PlayThrough(false, kWalkSpeed, failure)) << failure;
    Until([&] { return AnyZombieKilled() || CompleteShown(); }, 3.0);
    EXPECT_TRUE(AnyZombieKilled()) << "level " << GetParam() << ": nobody caught the straight walker";
    Until([&] { return FailedShown() || CompleteShown(); }, 4.0);
    EXPECT_TRUE(FailedShown());
    EXPECT_FALSE(CompleteShown());
}

TEST_P(HuntedZombieLevelTest, AWalkOutOfTheirViewWinsWithinTheBattery) {
    Start(GetParam());
    SendTheNpcsAway();
    const double started = Now();
    const float battery = TimerScript::Instance->timeLeft;
    std::string failure;
    ASSERT_TRUE(PlayThrough(true, kWalkSpeed, failure)) << failure;
    Until([&] { return FailedShown() || CompleteShown(); }, 4.0);
    EXPECT_FALSE(AnyZombieRunsOrKills()) << "level " << GetParam() << ": a zombie saw the careful walker";
    EXPECT_TRUE(CompleteShown()) << "level " << GetParam();
    EXPECT_FALSE(FailedShown());
    EXPECT_LT(Now() - started, battery) << "within the battery";
}

INSTANTIATE_TEST_SUITE_P(Levels, HuntedZombieLevelTest, ::testing::Values(3, 6, 9, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace hh::test
