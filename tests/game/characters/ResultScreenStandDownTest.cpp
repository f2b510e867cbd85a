// Once a result screen shows, the level is over: in the real Gameplay scene, an armed NPC or a
// zombie brought right up to the player behind the level-complete or level-failed screen hurts and
// kills nothing for 15 s, and the red of a hit never shows; the result screens lie over that red.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/ObjectGrabed.h"
#include "game/core/PlayerManager.h"
#include "game/core/TimerScript.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class ResultScreenStandDownTest : public ZombieLevelsFixture {
protected:
    PlayerController& Controller() const { return *player->GetComponent<PlayerController>(); }
    AI* Npc(const std::string& name) const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name && object->ActiveInHierarchy())
                if (AI* ai = object->GetComponent<AI>()) return ai;
        return nullptr;
    }
    // The level won as a player wins it: every objective grabbed and, where the level has one, its
    // open button pressed; true once the level-complete screen shows.
    bool Win() {
        for (const Ref<GameObject>& objective : Setting().Objects) PlayerManager::instance->GrabButtonPressed(objective);
        if (PlayerManager::instance->grabed && Setting().OpenButton) {
            Setting().OpenButton->SetActive(true);
            Setting().OpenButton->GetComponent<ObjectGrabed>()->ItemPressed();
        }
        Until([&] { return CompleteShown(); }, 3.5);
        return CompleteShown();
    }
    // The level lost to its battery: one second left on the clock.
    bool Lose() {
        TimerScript::Instance->timeLeft = 1.0f;
        TimerScript::Instance->RecomputeStep();
        Until([&] { return FailedShown(); }, 3.5);
        return FailedShown();
    }
    float HurtRed() const { return Find("HurtFlash")->GetComponent<Image>()->color.a; }

    // Game time with the screen up: what the player suffers, and how near the enemy came.
    struct Watch {
        float healthLost = 0.0f;
        float strongestRed = 0.0f;
        float nearest = 100.0f;
        bool sawThePlayer = false;
    };
    Watch WatchFor(double seconds, const AI& enemy) {
        Watch seen;
        const float health = Controller().health;
        for (const double end = Now() + seconds; Now() < end; Frames(1)) {
            seen.healthLost = std::max(seen.healthLost, health - Controller().health);
            seen.strongestRed = std::max(seen.strongestRed, HurtRed());
            seen.nearest = std::min(seen.nearest, glm::distance(enemy.transform().Position(), player->transform.Position()));
            seen.sawThePlayer = seen.sawThePlayer || enemy.targetVisible;
        }
        return seen;
    }
};

// The butcher hunts the player down and chops (level 10); the scholar shoots a player standing in
// front of him (level 6): each brought up to the player once the screen shows.
TEST_F(ResultScreenStandDownTest, AnArmedNpcBesideThePlayerHurtsNothingOnceAResultScreenShows) {
    struct Case {
        const char* what;
        int level;
        const char* npc;
        bool won;
        // Brings the NPC and the player together, this near.
        std::function<void(AI&)> meet;
        float within;
    };
    const auto besideThePlayer = [&](AI& npc) {
        ASSERT_TRUE(npc.agent->Warp(Feet() + glm::vec3(1.5f, 0, 0)));
    };
    const auto inFrontOfTheScholar = [&](AI&) { player->transform.SetPosition({9.5f, 0.92f, 6.5f}); };
    const std::vector<Case> cases = {
        {"the butcher, the level won", 10, "Butcher", true, besideThePlayer, 2.5f},
        {"the butcher, the level lost", 10, "Butcher", false, besideThePlayer, 2.5f},
        {"the scholar, the level won", 6, "Scholar", true, inFrontOfTheScholar, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.level);
        AI* npc = Npc(c.npc);
        ASSERT_NE(npc, nullptr);
        ASSERT_TRUE(c.won ? Win() : Lose());
        ASSERT_FALSE(Controller().IsDead());
        log.Clear();
        c.meet(*npc);
        const Watch seen = WatchFor(15.0, *npc);
        EXPECT_TRUE(seen.sawThePlayer);
        EXPECT_LT(seen.nearest, c.within) << "it came up to the player";
        EXPECT_FLOAT_EQ(seen.healthLost, 0.0f);
        EXPECT_FLOAT_EQ(seen.strongestRed, 0.0f) << "no hit's red";
        EXPECT_FALSE(log.Contains("player died"));
        EXPECT_EQ(CompleteShown(), c.won);
        EXPECT_EQ(FailedShown(), !c.won) << "the one screen stays";
    }
}

// Level 2's zombie sees the player in front of it and runs at them once the level-complete screen
// shows: it comes up to the player and kills nobody.
TEST_F(ResultScreenStandDownTest, AZombieThatReachesThePlayerBehindTheLevelCompleteScreenKillsNobody) {
    Start(2);
    ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
    ASSERT_NE(zombie, nullptr);
    ASSERT_TRUE(Win());
    log.Clear();
    PlacePlayer(zombie->transform().Position() + glm::vec3(4.0f, 0, 0) * 0.6f + glm::vec3(0, 0, -1.0f), 270.0f);
    bool ran = false;
    float nearest = 100.0f;
    const float health = Controller().health;
    for (const double end = Now() + 15.0; Now() < end; Frames(1)) {
        ran = ran || zombie->running;
        nearest = std::min(nearest, glm::distance(zombie->transform().Position(), player->transform.Position()));
    }
    EXPECT_TRUE(ran) << "it saw the player";
    EXPECT_LT(nearest, zombie->agent->stoppingDistance + 0.3f) << "and came up to them";
    EXPECT_FALSE(zombie->over);
    EXPECT_FLOAT_EQ(Controller().health, health);
    EXPECT_FALSE(Controller().IsDead());
    EXPECT_FALSE(log.Contains("player died"));
    EXPECT_FALSE(log.Contains("zombie is sttoped"));
    EXPECT_TRUE(CompleteShown());
    EXPECT_FALSE(FailedShown());
}

// A zombie's kill a moment before the level-complete screen shows still happens, and the level is
// still won; its dead mark, due a second after the kill, comes with the screen up and marks nothing.
TEST_F(ResultScreenStandDownTest, AKillJustBeforeTheScreenLeavesThePlayerAliveBehindIt) {
    Start(2);
    ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
    ASSERT_NE(zombie, nullptr);
    for (const Ref<GameObject>& objective : Setting().Objects) PlayerManager::instance->GrabButtonPressed(objective);
    const double won = Now();
    GameSeconds(0.8);
    PlacePlayer(zombie->transform().Position() + glm::vec3(1.5f, 0, -0.6f), 270.0f);
    const double killed = Until([&] { return zombie->over; }, 1.1);
    ASSERT_TRUE(zombie->over) << "caught inside the 2 s before the screen";
    EXPECT_FALSE(CompleteShown());
    ASSERT_GT(killed + 1.0, won + 2.05) << "the dead mark falls after the screen shows";
    GameSeconds(6.0);
    EXPECT_TRUE(CompleteShown());
    EXPECT_FALSE(FailedShown());
    EXPECT_FALSE(Controller().IsDead());
    EXPECT_FALSE(log.Contains("player died"));
}

// The red of a hit lies beneath both result screens: the canvas draws its children in order.
TEST_F(ResultScreenStandDownTest, TheResultScreensLieOverTheRedOfAHit) {
    Start(2);
    const GameObject* red = Find("HurtFlash");
    ASSERT_NE(red, nullptr);
    for (const char* screen : {"LevelCompleteScreen", "LevelFailedScreen"}) {
        const GameObject* shown = Find(screen);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->transform.Parent(), red->transform.Parent()) << screen;
        EXPECT_GT(shown->transform.GetSiblingIndex(), red->transform.GetSiblingIndex()) << screen;
    }
}

}  // namespace
}  // namespace hh::test
