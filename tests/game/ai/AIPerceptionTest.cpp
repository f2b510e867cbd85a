// Sight and hearing, one check at a time: the NPC's own behaviour is stopped, so each check is the
// test's call at the moment it chooses.
#include <cmath>

#include "AIFixture.h"
#include "platform/physics/Physics.h"

namespace hh::test {
namespace {

class AIPerceptionTest : public AIFixture {
protected:
    AIPerceptionTest() { Bake(); }

    // An enemy at the origin facing +Z, its behaviour stopped, its spawn grace over.
    AI& Watcher(const std::function<void(AI&)>& setUp = {}) {
        AI& ai = Npc("Watcher", {0, 0, 0}, [&](AI& npc) {
            npc.factionNum = 2;
            if (setUp) setUp(npc);
        });
        ai.StopAllTasks();
        GameSeconds(1.1);
        return ai;
    }
    // The player at `distance` from the NPC at the origin, `degrees` off its facing (+Z).
    void PlayerAt(float distance, float degrees) {
        PlacePlayer({distance * std::sin(glm::radians(degrees)), 0, distance * std::cos(glm::radians(degrees))});
    }
    void Aim(AI& ai) {
        ai.target = player->transform;
        ai.targetEyeHeight = 0.25f * kPlayerHeight;
    }
    Transform& Lean() const { return *movement->leanObj; }
    // One check, against the world as the test has just left it.
    static void Look(AI& ai) {
        Physics::SyncTransforms();
        ai.CanSeeTarget();
    }
};

TEST_F(AIPerceptionTest, ForTheFirstSecondAfterSpawningItNeitherSeesNorHears) {
    AI& ai = Npc("Watcher", {0, 0, 0}, [](AI& npc) { npc.factionNum = 2; });
    ai.StopAllTasks();
    PlayerAt(8, 0);
    Aim(ai);
    GameSeconds(0.9);
    PlayerShoots();
    Look(ai);
    EXPECT_FALSE(ai.heardPlayer);
    EXPECT_FALSE(ai.targetVisible);
    GameSeconds(0.15);
    Look(ai);
    EXPECT_TRUE(ai.heardPlayer) << "1.05 s after spawning";
}

// Hearing needs a shot fired out loud in the last 2 s within listenRange, nothing let go of in the
// last 2.5 s, an NPC hostile to the player and not busy with an NPC target; a wall does not stop it.
TEST_F(AIPerceptionTest, AShotIsHeardThroughAWallOnlyWhenAllTheRulesHold) {
    Wall("Wall", {0, 0, 5}, {6, 3, 0.4f});
    struct Case {
        const char* name;
        float shotAgo, dropAgo, distance;
        bool silent;
        int faction;
        bool playerAttacked, npcTarget, heard;
    };
    const Case cases[] = {
        {"a shot just now", 0.0f, 100.0f, 10.0f, false, 2, false, false, true},
        {"a shot 1.9 s ago", 1.9f, 100.0f, 10.0f, false, 2, false, false, true},
        {"a shot 2.1 s ago", 2.1f, 100.0f, 10.0f, false, 2, false, false, false},
        {"silent shots", 0.0f, 100.0f, 10.0f, true, 2, false, false, false},
        {"let go of a box 2.4 s ago", 0.0f, 2.4f, 10.0f, false, 2, false, false, false},
        {"let go of a box 2.6 s ago", 0.0f, 2.6f, 10.0f, false, 2, false, false, true},
        {"out of earshot", 0.0f, 100.0f, 31.0f, false, 2, false, false, false},
        {"a friend", 0.0f, 100.0f, 10.0f, false, 1, false, false, false},
        {"a friend the player hurt", 0.0f, 100.0f, 10.0f, false, 1, true, false, true},
        {"busy with an NPC", 0.0f, 100.0f, 10.0f, false, 2, false, true, false},
    };
    AI& ai = Watcher();
    AI& other = Npc("Other", {-8, 0, -8}, [](AI& npc) { npc.factionNum = 3; });
    other.StopAllTasks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai.factionNum = c.faction;
        ai.playerAttacked = c.playerAttacked;
        ai.heardPlayer = false;
        ai.targetVisible = false;
        ai.target = nullptr;
        ai.TargetAIComponent = nullptr;
        if (c.npcTarget) ai.TargetNpc(other);
        PlayerAt(c.distance, 0);
        weapon->silentShots = c.silent;
        weapon->shootStartTime = static_cast<float>(Now()) - c.shotAgo;
        movement->dropTime = static_cast<float>(Now()) - c.dropAgo;
        Look(ai);
        EXPECT_EQ(ai.heardPlayer, c.heard);
        if (!c.heard) continue;
        EXPECT_TRUE(ai.TargetIsPlayer());
        EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.45f);
        EXPECT_FLOAT_EQ(ai.timeout, static_cast<float>(Now()) + 6.0f);
        EXPECT_FALSE(ai.targetVisible) << "a hearing returns before the sight test";
    }
}

// Without a hit for 6 s, a running search or a hearing, a player more than about 116.7 degrees
// off the NPC's facing is not seen, unless sprinting.
TEST_F(AIPerceptionTest, APlayerBehindIsUnseenUnlessSprintingOrTheNpcIsAlerted) {
    AI& ai = Watcher();
    struct Case {
        const char* name;
        float degrees;
        bool sprint, hurt, searching, seen;
    };
    const Case cases[] = {
        {"in front", 0, false, false, false, true},
        {"115 degrees off", 115, false, false, false, true},
        {"118 degrees off", 118, false, false, false, false},
        {"right behind", 180, false, false, false, false},
        {"behind, sprinting", 180, true, false, false, true},
        {"behind, hurt 5 s ago", 180, false, true, false, true},
        {"behind, while searching", 180, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAt(10, c.degrees);
        movement->sprintActive = c.sprint;
        ai.attackedTime = c.hurt ? static_cast<float>(Now()) - 5.0f : -16.0f;
        ai.timeout = c.searching ? static_cast<float>(Now()) + 3.0f : 0.0f;
        Aim(ai);
        Look(ai);
        EXPECT_EQ(ai.targetVisible, c.seen);
        EXPECT_EQ(ai.playerIsBehind, !c.seen);
    }
}

// A recently hurt or alerted NPC aims at a leaning player's lean point beyond 2 units; within 2
// units, or once the lean ends, it goes back to the player's body.
TEST_F(AIPerceptionTest, TheLeanPointIsTakenBeyondTwoUnitsAndDroppedWithinThemOrWhenTheLeanEnds) {
    AI& ai = Watcher();
    ai.heardPlayer = true;  // alerted
    weapon->shootStartTime = -16.0f;
    movement->leanAmt = -0.5f;
    PlayerAt(2.2f, 0);  // eye to listening point a little over 2 units
    Aim(ai);
    Look(ai);
    EXPECT_EQ(ai.target.Get(), &Lean()) << "beyond 2 units, leaning";
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.0f);
    EXPECT_TRUE(ai.PursueTarget());

    PlayerAt(1.0f, 0);
    Look(ai);
    EXPECT_TRUE(ai.TargetIsPlayer()) << "within 2 units";
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.45f);

    PlayerAt(6.0f, 0);
    Look(ai);
    ASSERT_EQ(ai.target.Get(), &Lean());
    movement->leanAmt = 0.05f;
    Look(ai);
    EXPECT_TRUE(ai.TargetIsPlayer()) << "the lean ended";

    // Neither hurt nor alerted: the body stays the target.
    ai.heardPlayer = false;
    movement->leanAmt = 0.5f;
    Look(ai);
    EXPECT_TRUE(ai.TargetIsPlayer());
}

TEST_F(AIPerceptionTest, NothingOnTheCastCountsAsVisibleAndTheFirstDecisiveHitWins) {
    AI& ai = Watcher();
    PlayerAt(10, 0);
    player->layer = 9;  // not a layer sight looks at, nor is the NPC's own body: the cast meets nothing
    movement->leanObj->gameObject().layer = 9;
    ai.gameObject().layer = 9;
    Aim(ai);
    Look(ai);
    EXPECT_TRUE(ai.Hits().empty());
    EXPECT_TRUE(ai.targetVisible);
    player->layer = 0;
    movement->leanObj->gameObject().layer = 0;
    ai.gameObject().layer = 0;

    // A block inside the player's capsule, short of the aim point: the capsule is hit first.
    BoxCollider& behind = Box("Behind", {0, 1.35f, 9.9f}, {0.3f, 0.3f, 0.1f});
    Look(ai);
    ASSERT_GE(ai.Hits().size(), 2u);
    EXPECT_TRUE(ai.targetVisible) << "the obstacle after the target's hit does not block";
    EXPECT_EQ(ai.attackHit.collider, static_cast<Collider*>(capsule));
    Destroy(behind.gameObject());
    Frames(1);

    Wall("Wall", {0, 0, 5}, {3, 3, 0.2f});
    Look(ai);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.SightBlocked());
}

// Only solid things hide the player: a doorway's trigger box or the kid's joining sphere on the
// sight line does not; the same box made solid does.
TEST_F(AIPerceptionTest, TriggerVolumesOnTheSightLineHideNothingAndAWallDoes) {
    AI& ai = Watcher();
    PlayerAt(8, 0);
    Aim(ai);
    BoxCollider& doorway = Box("Doorway Volume", {0, 1.0f, 4.0f}, {1.8f, 2.0f, 3.0f});
    doorway.isTrigger = true;
    GameObject& kid = engine->CreateObject("Kid");
    kid.transform.SetPosition({0, 1.4f, 6.0f});
    SphereCollider& joining = kid.AddComponent<SphereCollider>();
    joining.radius = 1.5f;
    joining.isTrigger = true;
    Frames(1);
    Look(ai);
    EXPECT_TRUE(ai.targetVisible) << "seen through the trigger volumes";
    EXPECT_FALSE(ai.SightBlocked());
    EXPECT_EQ(ai.attackHit.collider, static_cast<Collider*>(capsule)) << "the cast reaches the player";

    doorway.isTrigger = false;
    Frames(1);
    Look(ai);
    EXPECT_FALSE(ai.targetVisible) << "a solid box in the doorway hides the player";
    EXPECT_TRUE(ai.SightBlocked());
}

TEST_F(AIPerceptionTest, ATargetBeyondTheRangeInForceIsNeverVisible) {
    AI& ai = Watcher([](AI& npc) { npc.attackRange = 12.0f; });
    Aim(ai);
    PlayerAt(11.5f, 0);
    Look(ai);
    EXPECT_TRUE(ai.targetVisible);
    PlayerAt(12.5f, 0);
    Look(ai);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.SightBlocked());
}

// The debug shapes: yellow and red spheres (radius 0.2) at the feet and the eye, a sight line from
// the eye to the last seen point, red through a collider and green in the clear, with a sphere at
// its end, a yellow line to the target's aim point while there is a target, and a green sphere
// 0.6 ahead of the eye.
TEST_F(AIPerceptionTest, DebugShapesShowTheSightLineRedThroughAWallAndTheTargetInYellow) {
    const glm::vec3 yellow{1.0f, 0.92f, 0.016f}, red{1, 0, 0}, green{0, 1, 0};
    AI& ai = Watcher();
    const glm::vec3 eye = ai.transform().Position() + glm::vec3(0, ai.eyeHeight, 0);
    const auto count = [](const std::vector<LineSegment>& lines, const glm::vec3& colour) {
        int n = 0;
        for (const LineSegment& line : lines) n += glm::distance(line.colour, colour) < 1e-3f ? 1 : 0;
        return n;
    };
    const auto sightLine = [&](const std::vector<LineSegment>& lines) -> const LineSegment* {
        for (const LineSegment& line : lines)
            if (glm::distance(line.from, eye) < 1e-4f && glm::distance(line.to, ai.lastVisibleTargetPosition) < 1e-4f)
                return &line;
        return nullptr;
    };
    ai.lastVisibleTargetPosition = {0, 0.4f, 8};
    Physics::SyncTransforms();
    std::vector<LineSegment> lines;
    ai.DebugShapes(lines);
    const LineSegment* clear = sightLine(lines);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->colour, green);
    const int sphere = count(lines, red);  // the eye's sphere alone is red in the clear
    EXPECT_GT(sphere, 0);
    EXPECT_EQ(count(lines, yellow), sphere) << "the feet's sphere; no target, no target line";
    EXPECT_EQ(count(lines, green), 2 * sphere + 1) << "the end's sphere, the one ahead, the line";
    for (const LineSegment& line : lines)
        if (glm::distance(line.colour, red) < 1e-3f) EXPECT_NEAR(glm::distance(line.from, eye), 0.2f, 1e-4f);

    Wall("Wall", {0, 0, 4}, {4, 3, 0.3f});
    Aim(ai);
    PlayerAt(8, 0);
    Physics::SyncTransforms();
    lines.clear();
    ai.DebugShapes(lines);
    const LineSegment* blocked = sightLine(lines);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->colour, red);
    EXPECT_EQ(count(lines, red), 2 * sphere + 1) << "the eye's and the end's spheres, the line";
    EXPECT_EQ(count(lines, yellow), sphere + 1) << "and the line to the target";
    bool toTarget = false;
    for (const LineSegment& line : lines)
        toTarget |= line.colour == yellow && glm::distance(line.to, player->transform.Position() + glm::vec3(0, 0.45f, 0)) < 1e-3f;
    EXPECT_TRUE(toTarget);
}

// An NPC target out of sight behind a wall is heard while it attacks, within listenRange.
TEST_F(AIPerceptionTest, AHiddenNpcTargetIsHeardWhileItAttacks) {
    Wall("Wall", {0, 0, 5}, {6, 3, 0.4f});
    AI& ai = Watcher();
    AI& other = Npc("Other", {0, 0, 10}, [](AI& npc) { npc.factionNum = 1; });
    other.StopAllTasks();
    ai.TargetNpc(other);
    Look(ai);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_FALSE(ai.heardTarget) << "quiet";
    other.attackTime = static_cast<float>(Now()) + 1.5f;
    Look(ai);
    EXPECT_TRUE(ai.heardTarget);
    EXPECT_FLOAT_EQ(ai.timeout, static_cast<float>(Now()) + 6.0f);

    // Once it is dead (its brain switched off) the target is dropped.
    other.SetEnabled(false);
    Look(ai);
    EXPECT_EQ(ai.target.Get(), nullptr);
    EXPECT_EQ(ai.TargetAIComponent.Get(), nullptr);
    EXPECT_FALSE(ai.heardTarget);
}

}  // namespace
}  // namespace hh::test
