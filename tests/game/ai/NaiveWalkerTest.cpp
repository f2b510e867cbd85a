// A naive player on the levels that hunt: it walks straight at each objective in its order and then
// to the garage's open-able spot (the shortest way over the navmesh, no hiding, no waiting), steered
// through the input layer as a player's stick steers, with every threat of the level in play: the
// armed NPCs and the zombies. On every level marked hunted it is caught, and the level fails before
// the battery runs out.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/core/TimerScript.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class NaiveWalkerTest : public ZombieLevelsFixture, public ::testing::WithParamInterface<int> {
protected:
    // Along the cells by the movement axes: the stick pushed towards the next cell a little ahead
    // (relative to the way the player faces, which it leaves alone), at the walking speed.
    void Walk(const std::vector<int>& cells, float, const std::function<bool()>& stop) override {
        const auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
        std::size_t next = 0;
        glm::vec3 anchor = Feet();  // where it last got anywhere, and when
        double anchored = Now();
        int holdUps = 0;
        while (next < cells.size() && !stop()) {
            const glm::vec3 feet = Feet();
            while (next + 1 < cells.size() && glm::length(flat(CellCentre(cells[next]) - feet)) < 0.5f) ++next;
            const glm::vec3 to = flat(CellCentre(cells[next]) - feet);
            const float left = glm::length(to);
            if (next + 1 == cells.size() && left < 0.12f) break;
            if (glm::length(flat(feet - anchor)) > 0.3f || TimerScript::Instance->LevelCompleteOrFailed) {
                anchor = feet;
                anchored = Now();
            }
            const glm::vec3 way = to / std::max(left, 1e-4f);
            // Held up (by the leaf of a door swung open into the way, mostly): a step back and one
            // aside, to either side in turn and further each time; held up for good after six goes.
            if (Now() - anchored > 1.0) {
                if (++holdUps > 6) {
                    stuck = true;
                    break;
                }
                Push(-way);
                GameSeconds(0.3);
                Push(glm::vec3(-way.z, 0.0f, way.x) * (holdUps % 2 ? 1.0f : -1.0f));
                GameSeconds(0.25 * holdUps);
                anchored = Now();
                continue;
            }
            Push(way);
            Frames(1);
        }
        Push(glm::vec3(0.0f));
        Frames(1);
    }
    // The stick pushed that way in the world.
    void Push(const glm::vec3& way) {
        const glm::quat heading = player->transform.Rotation();
        input->SetAxis("Horizontal", glm::dot(way, heading * glm::vec3(1, 0, 0)));
        input->SetAxis("Vertical", glm::dot(way, heading * glm::vec3(0, 0, 1)));
    }
    bool stuck = false;
};

TEST_P(NaiveWalkerTest, AWalkStraightAtTheObjectivesIsCaughtWithinTheBattery) {
    const int level = GetParam();
    Start(level);
    const double started = Now();
    const float battery = TimerScript::Instance->timeLeft;
    std::string failure;
    ASSERT_TRUE(PlayThrough(false, 0.0f, failure)) << "level " << level << ": " << failure << (stuck ? " (held up)" : "");
    Until([&] { return FailedShown() || CompleteShown(); }, battery + 6.0 - (Now() - started));
    EXPECT_FALSE(stuck) << "level " << level << ": the walker stuck at " << Feet().x << ", " << Feet().z;
    EXPECT_FALSE(CompleteShown()) << "level " << level << ": the straight walker won";
    ASSERT_TRUE(FailedShown()) << "level " << level << ": nobody caught the straight walker";
    EXPECT_GT(TimerScript::Instance->timeLeft, 0.0f) << "level " << level << ": failed by the battery, not caught";
}

// docs/LEVELS.md: the hunted levels.
INSTANTIATE_TEST_SUITE_P(HuntedLevels, NaiveWalkerTest, ::testing::Values(3, 6, 9, 10),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace hh::test
