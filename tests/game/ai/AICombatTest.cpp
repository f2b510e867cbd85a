// The attack: the level's first second, alerts and taunts, when a shot starts, the shot cycle, the
// search and the drop.
#include <cmath>

#include "AIFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/physics/Physics.h"

namespace hh::test {
namespace {

class AICombatTest : public AIFixture {
protected:
    AICombatTest() { Bake(); }

    // An enemy standing watch at the origin, facing +Z, that shoots from `range`.
    AI& Gunman(const std::function<void(AI&)>& setUp = {}) {
        return Npc("Gunman", {0, 0, 0}, [&](AI& npc) {
            npc.factionNum = 2;
            npc.standWatch = true;
            if (setUp) setUp(npc);
        });
    }
    void PlayerAt(float distance, float degrees) {
        PlacePlayer({distance * std::sin(glm::radians(degrees)), 0, distance * std::cos(glm::radians(degrees))});
    }
    // A closed pen far off, the player inside: out of sight and out of reach.
    void Hide() {
        PlacePlayer({18, 0, -18});
        Physics::SyncTransforms();
    }
    void BuildPen() {
        Wall("Pen N", {18, 0, -15}, {6.4f, 3, 0.4f});
        Wall("Pen S", {18, 0, -21}, {6.4f, 3, 0.4f});
        Wall("Pen E", {21, 0, -18}, {0.4f, 3, 6.4f});
        Wall("Pen W", {15, 0, -18}, {0.4f, 3, 6.4f});
        Bake();
    }
};

TEST_F(AICombatTest, TheFirstPassOfAFreshLevelWaitsASecondAndAnEngagementOpensWithAnAlert) {
    const AudioClipPtr alert = Clip("alert", 0.3f), taunt = Clip("taunt", 0.3f);
    PlayerAt(20, 0);
    AI& ai = Npc("Hunter", {0, 0, 0}, [&](AI& npc) {
        npc.huntPlayer = true;
        npc.alertSnds = {alert};
        npc.tauntSnds = {taunt};
        npc.tauntChance = 1.0f;
        npc.tauntDelay = 2.0f;
        npc.runSpeed = 0.5f;
    });
    GameSeconds(0.95);
    EXPECT_EQ(ai.vocalFx->Clip(), nullptr) << "held for the level's first second";
    GameSeconds(0.1);
    EXPECT_EQ(ai.vocalFx->Clip(), alert) << "the alert first, no taunt";
    const double alerted = Now();
    ASSERT_TRUE(Until([&] { return ai.vocalFx->Clip() == taunt; }, 3.0));
    EXPECT_GE(Now() - alerted, 2.0) << "taunts wait tauntDelay after the alert";
    EXPECT_LE(Now() - alerted, 2.0 + 0.3 + 0.05);
    const float pitch = ai.vocalFx->Pitch();
    EXPECT_GE(pitch, 0.94f);
    EXPECT_LE(pitch, 1.0f);
}

// A shot needs the target nearer than shootRange: exactly at it the NPC stops and turns only.
TEST_F(AICombatTest, ATargetExactlyAtShootRangeIsFacedButNotShot) {
    PlayerAt(10, 40);
    AI& ai = Gunman();
    GameSeconds(0.5);  // settled on the navmesh, still within its first second
    ai.shootRange = glm::distance(ai.transform().Position(), player->transform.Position());
    GameSeconds(1.0);
    ASSERT_TRUE(ai.IsRunning("AttackTarget"));
    EXPECT_GT(glm::dot(ai.transform().Forward(), glm::normalize(glm::vec3(std::sin(glm::radians(40.0f)), 0, std::cos(glm::radians(40.0f))))), 0.999f)
        << "it turned to the player";
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 6.0f);
    GameSeconds(2.0);
    EXPECT_FALSE(ai.IsRunning("Shoot"));
    EXPECT_TRUE(ai.AttackFinished());
    EXPECT_FLOAT_EQ(ai.attackTime, -16.0f) << "never fired";
    EXPECT_LT(Distance(ai, {0, 0, 0}), 0.3f) << "it stood";
}

// Held on a heading `degrees` off the player (a turn of its own keeps it there), the NPC shoots
// under 3 degrees only.
TEST_F(AICombatTest, AShotStartsTwoDegreesOffButNotThree) {
    struct Case {
        float degrees;
        bool shoots;
    };
    for (const Case c : {Case{2.0f, true}, Case{3.01f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.degrees);
        PlayerAt(8, 0);
        AI& ai = Gunman();
        GameSeconds(1.05);
        // A long turn towards a point off the player; while it runs the attack starts no turn.
        const float off = glm::radians(c.degrees);
        ai.RotateTowardsPoint({8 * std::sin(off), 0, 8 * std::cos(off)}, 1000.0f, 10.0f);
        bool shot = false;
        const double end = Now() + 2.0;
        while (Now() < end && !shot) {
            engine->Step();
            shot = !ai.AttackFinished();
        }
        EXPECT_TRUE(ai.IsRunning("AttackTarget"));
        EXPECT_EQ(shot, c.shoots);
        Destroy(ai.gameObject());
        Frames(1);
    }
}

// Clip player: fires delayShootTime into the shot, ready again the "shoot" clip's length plus
// delayShootTime plus 0 … randShotDelay later. State machine: delayShootTime plus 0 … 0.75.
TEST_F(AICombatTest, TheShotCycleFiresAfterTheDelayAndIsReadyAgainWithinItsWindow) {
    struct Case {
        bool stateMachine;
        double least, most;
    };
    for (const Case c : {Case{false, 1.35, 2.1}, Case{true, 0.35, 1.1}}) {
        SCOPED_TRACE(c.stateMachine);
        PlayerAt(6, 0);
        AI& ai = Gunman([&](AI& npc) {
            npc.useStateMachine = c.stateMachine;
            if (!c.stateMachine) GiveClips(npc.gameObject());
        });
        double lowest = 100.0, highest = 0.0;
        for (int shot = 0; shot < 6; ++shot) {
            ASSERT_TRUE(Until([&] { return !ai.AttackFinished(); }, 4.0));
            const double started = Now();
            const float lock = ai.attackTime;
            ASSERT_TRUE(Until([&] { return ai.attackTime != lock; }, 1.0));
            EXPECT_NEAR(Now() - started, 0.35, 1.0 / 60 + 1e-6) << "fires 0.35 s in";
            EXPECT_NEAR(ai.attackTime, Now() + 2.0, 1e-3) << "locked for 2 s";
            const double fired = Now();
            ASSERT_TRUE(Until([&] { return ai.AttackFinished(); }, 3.0));
            lowest = std::min(lowest, Now() - fired);
            highest = std::max(highest, Now() - fired);
        }
        EXPECT_GE(lowest, c.least - 1e-6);
        EXPECT_LE(highest, c.most + 1.0 / 60 + 1e-6);
        Destroy(ai.gameObject());
        Frames(1);
    }
}

// Out of sight, the NPC searches for 6 s from the last sighting, then stops and drops the target,
// and its watch resumes a pass later; it goes back to its post.
TEST_F(AICombatTest, OutOfSightItSearchesSixSecondsThenDropsTheTargetAndGoesBack) {
    BuildPen();
    PlayerAt(8, 0);
    AI& ai = Gunman([](AI& npc) { npc.walkSpeed = 4.0f; });
    ASSERT_TRUE(Until([&] { return ai.IsRunning("AttackTarget") && ai.targetVisible; }, 2.0));
    Hide();
    // Each sighting pushes the search's end to 6 s after it.
    float timeout = ai.timeout;
    double lastSighting = Now();
    const auto watch = [&] {
        if (ai.timeout != timeout) {
            timeout = ai.timeout;
            lastSighting = Now();
        }
        return !ai.target;
    };
    ASSERT_TRUE(Until(
        [&] {
            watch();
            return ai.AttackFinished() && !ai.targetVisible && ai.SpeedAmt() > 0;
        },
        3.0));
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 6.0f) << "it runs where the player is";
    ASSERT_TRUE(Until(watch, 8.0));
    EXPECT_NEAR(timeout - lastSighting, 6.0, 1e-3);
    EXPECT_GE(Now(), timeout - 1e-4) << "not before the search time is over";
    EXPECT_LE(Now(), timeout + 0.3 + 1.0 / 60) << "at the first pass after it";
    EXPECT_FALSE(ai.heardPlayer);
    ASSERT_TRUE(Until([&] { return !ai.IsRunning("AttackTarget"); }, 0.35));
    EXPECT_TRUE(ai.IsRunning("StandWatch"));
    EXPECT_TRUE(Until([&] { return Distance(ai, {0, 0, 0}) < 2.5f; }, 15.0)) << "back at its post";
}

TEST_F(AICombatTest, ATargetBeyondTheRangeIsDroppedAtOnce) {
    PlayerAt(12, 0);
    AI& ai = Gunman([](AI& npc) { npc.shootRange = 2.0f; });
    ASSERT_TRUE(Until([&] { return ai.IsRunning("AttackTarget"); }, 2.0));
    PlacePlayer({-22, 0, -22});  // 31 m off, beyond its 30
    ASSERT_TRUE(Until([&] { return !ai.IsRunning("AttackTarget"); }, 0.35));
    EXPECT_EQ(ai.target.Get(), nullptr);
    EXPECT_TRUE(ai.IsRunning("StandWatch"));
}

// The shots reach the player: an NPC in range hurts the player's controller.
TEST_F(AICombatTest, AnNpcThatShootsHurtsThePlayer) {
    auto& controller = player->AddComponent<PlayerController>();
    PlayerAt(6, 0);
    AI& ai = Gunman([](AI& npc) { npc.useStateMachine = true; });
    ai.attackComponent->damage = 7.0f;
    ASSERT_TRUE(Until([&] { return controller.health < 100.0f; }, 3.0));
    EXPECT_FLOAT_EQ(controller.health, 93.0f);
}

}  // namespace
}  // namespace hh::test
