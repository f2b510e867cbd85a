// Spawning, standing watch and patrolling: routes walked, orders followed, the hunt.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "AIFixture.h"
#include "game/camera/GUIController.h"
#include "platform/kits/fps/NpcSpawner.h"

namespace hh::test {
namespace {

class AIStatesTest : public AIFixture {
protected:
    AIStatesTest() { Bake(); }

    // The waypoints an NPC heads for, in order, as its decisions change them, for `seconds`.
    std::vector<int> Walked(AI& ai, WaypointGroup& route, double seconds) {
        std::vector<int> walked;
        const double end = Now() + seconds;
        while (Now() < end) {
            const int index = ai.CurWayPoint() ? route.IndexOf(*ai.CurWayPoint()) : -1;
            if (walked.empty() || walked.back() != index) walked.push_back(index);
            engine->Step();
        }
        return walked;
    }
    // A friendly walker: the player is no target for it.
    static std::function<void(AI&)> Walker(WaypointGroup& route, const std::function<void(AI&)>& more = {}) {
        return [&route, more](AI& ai) {
            ai.waypointGroup = route;
            ai.walkSpeed = 4.0f;
            if (more) more(ai);
        };
    }
};

// Back and forth: a route of three is walked 0, 1, 2, 1, 0, 1; of two 0, 1, 0, 1; a route of one
// is walked to and watched.
TEST_F(AIStatesTest, RoutesOfOneTwoAndThreeWaypointsAreWalkedBackAndForth) {
    struct Case {
        std::vector<glm::vec3> points;
        std::vector<int> walked;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 7}, {7, 0, 7}}, {0, 1, 2, 1, 0, 1}},
        {{{0, 0, 0}, {0, 0, 7}}, {0, 1, 0, 1}},
        {{{0, 0, 7}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        WaypointGroup& route = Route("Route", c.points);
        AI& ai = Npc("Walker", {0, 0, -4}, Walker(route));
        std::vector<int> walked = Walked(ai, route, 3.0 * static_cast<double>(c.walked.size()));
        walked.resize(std::min(walked.size(), c.walked.size()));
        EXPECT_EQ(walked, c.walked);
        if (c.points.size() == 1) {
            EXPECT_TRUE(ai.IsRunning("StandWatch"));
            EXPECT_FALSE(ai.IsRunning("Patrol"));
            EXPECT_LT(Distance(ai, c.points[0]), 2.5f);
        }
        Destroy(ai.gameObject());
        Destroy(route.gameObject());
        Frames(1);
    }
}

TEST_F(AIStatesTest, PatrolOnceEndsOnTheLastWaypointWhereverItStarted) {
    const std::vector<glm::vec3> abc{{0, 0, 0}, {0, 0, 7}, {7, 0, 7}};
    {
        WaypointGroup& route = Route("Route", abc);
        AI& ai = Npc("Once", {0, 0, -4}, Walker(route, [](AI& npc) { npc.patrolOnce = true; }));
        EXPECT_EQ(Walked(ai, route, 9.0), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(ai.IsRunning("StandWatch"));
        EXPECT_EQ(ai.StartPosition(), abc[2]);
        GameSeconds(2.0);
        EXPECT_LT(Distance(ai, abc[2]), 2.5f) << "it watches at C";
        Destroy(ai.gameObject());
        Destroy(route.gameObject());
        Frames(1);
    }
    WaypointGroup& route = Route("Route", abc);
    AI& ai = Npc("Once", {7, 0, 2}, Walker(route, [](AI& npc) {
        npc.patrolOnce = true;
        npc.firstWaypoint = 3;
    }));
    EXPECT_TRUE(Until([&] { return ai.IsRunning("StandWatch"); }, 3.0));
    EXPECT_EQ(ai.CurWayPoint(), route.WayPoint(2)) << "started at C, it never heads elsewhere";
    EXPECT_LT(Distance(ai, abc[2]), 2.5f);
}

// A spawner's NPC runs to its first waypoint and walks from the second on.
TEST_F(AIStatesTest, AnNpcFromASpawnerRunsToItsFirstWaypointThenWalks) {
    WaypointGroup& route = Route("Route", {{0, 0, 8}, {0, 0, 0}});
    GameObject& spawnerObject = engine->CreateObject("Spawner");
    spawnerObject.transform.SetPosition({0, 0, -4});
    auto& spawner = spawnerObject.AddComponent<NpcSpawner>();
    spawner.waypointGroup = route;
    spawner.spawnOnStart = 0;
    spawner.makeNpc = [this](NpcSpawner&) -> GameObject* {
        return &Npc("Spawned", {0, 0, 0}, [](AI& ai) { ai.walkSpeed = 2.0f; }).gameObject();
    };
    Frames(1);
    const std::size_t before = engine->Tasks().Count();
    AI* ai = dynamic_cast<AI*>(spawner.Spawn());
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->spawned);
    EXPECT_TRUE(ai->IsRunning("Patrol"));
    EXPECT_EQ(engine->Tasks().Count(), before + 2) << "its patrol and its footsteps, once";
    GameSeconds(0.5);
    EXPECT_FLOAT_EQ(ai->SpeedAmt(), 6.0f) << "running to the first waypoint";
    ASSERT_TRUE(Until([&] { return ai->CurWayPoint() == route.WayPoint(1); }, 5.0));
    EXPECT_TRUE(ai->walkOnPatrol);
    GameSeconds(0.7);
    EXPECT_FLOAT_EQ(ai->SpeedAmt(), 2.0f) << "walking from the second";
}

TEST_F(AIStatesTest, OrdersToAPositionRunThereOrAreIgnoredOnPatrol) {
    WaypointGroup& route = Route("Route", {{0, 0, 0}, {0, 0, 8}});
    AI& patrol = Npc("Patrol", {0, 0, -1}, Walker(route));
    AI& ignoring = Npc("Ignoring", {2, 0, -1}, Walker(route));
    AI& standing = Npc("Standing", {-6, 0, -6}, [](AI& npc) { npc.standWatch = true; });
    GameSeconds(0.5);
    patrol.GoToPosition({10, 0, -10}, true);
    ignoring.GoToPosition({10, 0, -10}, false);
    standing.GoToPosition({-6, 0, 4}, false);
    GameSeconds(0.4);
    EXPECT_FLOAT_EQ(patrol.SpeedAmt(), 6.0f) << "running to the order";
    EXPECT_FLOAT_EQ(standing.SpeedAmt(), 1.0f) << "a standing NPC walks there";
    ASSERT_TRUE(Until([&] { return patrol.IsRunning("StandWatch"); }, 6.0));
    EXPECT_LT(Distance(patrol, {10, 0, -10}), 2.5f);
    GameSeconds(8.0);
    EXPECT_TRUE(ignoring.IsRunning("Patrol")) << "not ordered to run, it keeps to its route";
    EXPECT_GT(Distance(ignoring, {10, 0, -10}), 5.0f);
    EXPECT_LT(Distance(standing, {-6, 0, 4}), 2.5f);
    EXPECT_LT(Distance(patrol, {10, 0, -10}), 2.5f) << "and stands watch there";
}

// A patrolling NPC told to follow follows the player instead of the route; told to stay, it
// resumes the route.
TEST_F(AIStatesTest, APatrollingFriendFollowsWhenToldAndResumesItsRouteWhenToldToStay) {
    WaypointGroup& route = Route("Route", {{-8, 0, 0}, {-8, 0, 8}});
    AI& ai = Npc("Friend", {-8, 0, -1}, Walker(route, [](AI& npc) { npc.followOnUse = true; }));
    PlacePlayer({6, 0, 0});
    GameSeconds(2.1);
    ai.CommandNPC();
    ASSERT_TRUE(ai.followPlayer);
    EXPECT_TRUE(Until([&] { return Distance(ai, PlayerFeet()) < 3.0f; }, 6.0));
    EXPECT_TRUE(ai.IsRunning("Patrol"));
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer);
    EXPECT_TRUE(Until([&] { return Distance(ai, {-8, 0, 4}) < 5.0f; }, 10.0)) << "back on its route";
}

// With the formation panel in the scene, followers stand at their places in the chosen formation
// behind the player (1.5 m apart), not in a knot at the player; another formation moves them.
TEST_F(AIStatesTest, FollowersStandInTheFormationChosenOnThePanel) {
    auto& host = engine->CreateObject("Formations").AddComponent<GUIController>();
    PlacePlayer({0, 0, 0});  // facing +Z
    std::vector<AI*> followers;
    for (const float x : {-6.0f, 0.0f, 6.0f})
        followers.push_back(&Npc("Follower", {x, 0, 8}, [](AI& npc) {
            npc.standWatch = true;
            npc.followPlayer = true;
        }));
    struct Case {
        const char* formation;
        int number;
        float yaw;                      // the player's heading, degrees from +Z towards +X
        std::vector<glm::vec3> places;  // feet, the followers in the order they were made
    };
    for (const Case& c : {Case{"Column", 0, 0.0f, {{0, 0, -1.5f}, {0, 0, -3.0f}, {0, 0, -4.5f}}},
                          Case{"Wedge", 2, 0.0f, {{1.5f, 0, -1.5f}, {-1.5f, 0, -1.5f}, {3.0f, 0, -3.0f}}},
                          Case{"Wedge, the player facing +X", 2, 90.0f,
                               {{-1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {-3.0f, 0, -3.0f}}}}) {
        SCOPED_TRACE(c.formation);
        host.Panel().Select(c.number);
        player->transform.SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        const glm::vec3 ahead{std::sin(glm::radians(c.yaw)), 0, std::cos(glm::radians(c.yaw))};
        GameSeconds(12.0);
        for (std::size_t i = 0; i < followers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LT(Distance(*followers[i], c.places[i]), 0.8f);
            EXPECT_LT(glm::dot(followers[i]->transform().Position() - PlayerFeet(), ahead), -0.8f)
                << "behind the player";
        }
    }
}

// Hurt, an NPC looks six times as far for 6 s after the hit.
TEST_F(AIStatesTest, AHurtNpcLooksSixTimesAsFarForSixSeconds) {
    AI& ai = Npc("Guard", {0, 0, 0}, [](AI& npc) {
        npc.factionNum = 2;
        npc.standWatch = true;
        npc.attackRange = 5.0f;
        npc.shootRange = 1.0f;
    });
    PlacePlayer({0, 0, 20});
    GameSeconds(2.0);
    EXPECT_FALSE(ai.IsRunning("AttackTarget")) << "20 m away, beyond its 5";
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 5.0f);

    // Hit with the player 31 m away: 30 m for 6 s, then 5 again.
    PlacePlayer({0, 0, 31});
    ai.attackedTime = static_cast<float>(Now());
    GameSeconds(0.35);
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 30.0f);
    GameSeconds(5.4);
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 30.0f);
    GameSeconds(0.6);
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 5.0f);
    EXPECT_FALSE(ai.IsRunning("AttackTarget"));

    // Hit with the player 20 m away: it comes for the player.
    PlacePlayer({0, 0, 20});
    ai.attackedTime = static_cast<float>(Now());
    EXPECT_TRUE(Until([&] { return ai.IsRunning("AttackTarget"); }, 1.0));
    EXPECT_TRUE(ai.TargetIsPlayer());
}

// A hunting NPC is of faction 2 whatever it was set to, heads for the player at once and never
// patrols or watches; one told to hunt later starts hunting at its next pass.
TEST_F(AIStatesTest, AHuntingNpcHeadsForThePlayerAtOnceAndNeverIdles) {
    WaypointGroup& route = Route("Route", {{10, 0, 0}, {10, 0, 8}});
    AI& hunter = Npc("Hunter", {0, 0, 10}, [&](AI& npc) {
        npc.huntPlayer = true;
        npc.factionNum = 1;
        npc.waypointGroup = route;
        npc.runSpeed = 3.0f;
    });
    EXPECT_EQ(hunter.factionNum, 2);
    EXPECT_TRUE(hunter.TargetIsPlayer());
    EXPECT_FLOAT_EQ(hunter.attackRange, 2048.0f);
    EXPECT_TRUE(hunter.IsRunning("AttackTarget"));
    EXPECT_FALSE(hunter.IsRunning("Patrol"));
    AI& late = Npc("Late", {-10, 0, 10}, [](AI& npc) { npc.standWatch = true; });
    GameSeconds(0.5);
    late.huntPlayer = true;
    GameSeconds(0.4);
    EXPECT_TRUE(late.IsRunning("AttackTarget"));
    EXPECT_FALSE(late.IsRunning("StandWatch"));

    const float start = Distance(hunter, PlayerFeet());
    for (int i = 0; i < 20; ++i) {
        GameSeconds(0.5);
        ASSERT_TRUE(hunter.IsRunning("AttackTarget"));
        ASSERT_FALSE(hunter.IsRunning("Patrol") || hunter.IsRunning("StandWatch"));
        ASSERT_TRUE(hunter.TargetIsPlayer());
    }
    EXPECT_LT(Distance(hunter, PlayerFeet()), start - 10.0f) << "it came for the player";
}

}  // namespace
}  // namespace hh::test
