/*
 * Bakes small navigation meshes from boxes and floors and walks agents over them in simulated
 * time, checking routes, arrival, speed, avoidance and the answers given off the mesh. Each
 * fixture fills a NavGeometry and bakes it before an agent is made. A test then sets a destination
 * and steps the engine until arrival or a time limit, since the path is found in later frames and
 * not inside SetDestination. The last tests cover a failed bake and an engine with no navigation
 * service.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"

namespace hh::test {
namespace {

// Distance on the ground plane only, so small differences in height do not count against an
// arrival.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// A 24 x 24 floor with an L-shaped wall: one arm along z = 0 from x = -6 to 4, the other along
// x = 4 from z = 0 to 6. From south of it to the inside of the L the way round is by the west end.
class LWallTest : public NavFixture {
protected:
    LWallTest() {
        AddFloor(geometry, {}, 24, 24);
        // The extra 0.4 of length carries each arm half a wall's thickness past its ends, here
        // from x = -6.2 to 4.2, so the corner is closed.
        walls.push_back(AddWall(geometry, {-1, 0, 0}, {10.4f, 2.5f, 0.4f}));
        walls.push_back(AddWall(geometry, {4, 0, 3}, {0.4f, 2.5f, 6.4f}));
        Bake(geometry);
    }
    NavGeometry geometry;
    std::vector<Footprint> walls;
};

// The parameter is the agent's stopping distance.
class LWallStopping : public LWallTest, public ::testing::WithParamInterface<float> {};

TEST_P(LWallStopping, AgentWalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& agent = MakeAgent({0, 0, -3});
    agent.stoppingDistance = GetParam();
    const glm::vec3 target{0, 0, 3};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.PathPending());
    // Until the path is found the distance left is infinite, so code that compares it with a limit
    // does not mistake waiting for arrival.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    float maxSpeed = 0.0f;
    float lastRemaining = std::numeric_limits<float>::infinity();
    int remainingRose = 0;
    // Runs during the walk. A failed ASSERT in here leaves only the lambda, not the test.
    const auto watch = [&] {
        const glm::vec3 p = agent.transform().Position();
        for (const Footprint& wall : walls) ASSERT_FALSE(wall.Contains(p, 0.3f)) << "walked into a wall at x " << p.x << " z " << p.z;
        maxSpeed = std::max(maxSpeed, glm::length(agent.Velocity()));
        const float remaining = agent.RemainingDistance();
        // Only finite readings are compared, since the distance is infinite while the path is
        // pending; rises up to 0.05 are accepted as jitter.
        if (std::isfinite(remaining) && std::isfinite(lastRemaining) && remaining > lastRemaining + 0.05f) ++remainingRose;
        if (std::isfinite(remaining)) lastRemaining = remaining;
    };
    // About 15 m round the west end at 3.5 m/s.
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, 8.0, watch));
    // The straight line is 6 m and would take under two seconds at 3.5 m/s, so more than four
    // shows the agent went round.
    EXPECT_GT(Now(), 4.0);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Arriving does not discard the path.
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(Flat(agent.transform().Position(), target), agent.stoppingDistance + 0.05f);
    EXPECT_LE(maxSpeed, agent.speed * 1.01f);
    EXPECT_EQ(remainingRose, 0);

    // It stays put once there.
    Frames(60);
    EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    EXPECT_LE(Flat(agent.transform().Position(), target), agent.stoppingDistance + 0.05f);
}

// Zero means walking right up to the target, 1.5 stopping clearly short of it.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, LWallStopping, ::testing::Values(0.0f, 1.5f));

TEST_F(LWallTest, TransformTurnsTowardsTheWalkOnlyWhenAskedTo) {
    NavMeshAgent& turning = MakeAgent({-8, 0, -8}, "turning");
    NavMeshAgent& fixed = MakeAgent({-8, 0, -5}, "fixed");
    fixed.updateRotation = false;
    ASSERT_TRUE(turning.SetDestination({8, 0, -8}));
    ASSERT_TRUE(fixed.SetDestination({8, 0, -5}));
    // Time enough to finish the turn from north to east and for the other agent to cover more than
    // three metres.
    GameSeconds(1.5);
    EXPECT_GT(turning.transform().Forward().x, 0.95f);  // walking east; it started facing north
    EXPECT_NEAR(fixed.transform().Forward().z, 1.0f, 1e-4f);
    EXPECT_GT(fixed.transform().Position().x, -5.0f);  // it walked all the same
}

TEST_F(LWallTest, TurningIsLimitedByTheAngularSpeed) {
    NavMeshAgent& agent = MakeAgent({-8, 0, -8});
    agent.angularSpeed = 90.0f;
    // Quick acceleration gives the agent a walking direction almost at once, so the turn starts
    // with hardly any delay.
    agent.acceleration = 100.0f;
    ASSERT_TRUE(agent.SetDestination({-8, 0, -11}));  // straight behind it
    GameSeconds(0.5);
    const glm::vec3 f = agent.transform().Forward();
    // Half a second at 90 degrees per second makes 45 of the 180 needed, so the turn is still
    // under way. The clamp keeps rounding from handing acos a value outside its range, which would
    // give NaN.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(f.z, -1.0f, 1.0f))), 45.0f, 6.0f);
}

// A floor with an island four metres off its east side.
class IslandTest : public NavFixture {
protected:
    IslandTest() {
        AddFloor(geometry, {}, 12, 12);
        // The first floor ends at x = 6 and this one spans 10 to 14, which leaves the gap.
        AddFloor(geometry, {12, 0, 0}, 4, 4);
        Bake(geometry);
    }
    NavGeometry geometry;
};

TEST_F(IslandTest, UnreachableTargetGivesAPartialPathToTheShore) {
    NavMeshAgent& agent = MakeAgent({-3, 0, 0});
    // Accepted because the target itself lies on the mesh; that no route leads there is known only
    // once the path is found.
    ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return !agent.PathPending(); }, 1.0));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(agent.HasPath());
    GameSeconds(4.0);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // The bake keeps the mesh one agent radius back from the floor's edge at x = 6, so that is as
    // far as the agent gets.
    EXPECT_NEAR(agent.transform().Position().x, 6.0f - NavBakeSettings{}.agentRadius, 0.3f);
    // Measured to the end of the partial path, not to the island, which is still about six metres
    // off.
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
}

class OpenFloorTest : public NavFixture {
protected:
    OpenFloorTest() {
        AddFloor(geometry, {}, 30, 30);
        Bake(geometry);
    }
    // Two agents walk 12 m head-on past each other: they keep apart and both arrive.
    void CrossPastEachOther(double seconds) {
        NavMeshAgent& west = MakeAgent({-6, 0, 0}, "west");
        // The 0.1 offset breaks the exact symmetry of a head-on meeting.
        NavMeshAgent& east = MakeAgent({6, 0, 0.1f}, "east");
        ASSERT_TRUE(west.SetDestination({6, 0, 0}));
        ASSERT_TRUE(east.SetDestination({-6, 0, 0}));
        float closest = std::numeric_limits<float>::infinity();
        const auto watch = [&] { closest = std::min(closest, Flat(west.transform().Position(), east.transform().Position())); };
        ASSERT_TRUE(StepUntil([&] { return Arrived(west) && Arrived(east); }, seconds, watch));
        // Leaves room for a brief squeeze of up to 15 percent of the two radii together.
        EXPECT_GT(closest, (west.radius + east.radius) * 0.85f);
        EXPECT_LT(Flat(west.transform().Position(), {6, 0, 0}), 0.05f);
        EXPECT_LT(Flat(east.transform().Position(), {-6, 0, 0}), 0.05f);
        // One test calls this several times, and agents left standing at the ends would be in the
        // way of the next pair.
        Destroy(west.gameObject());
        Destroy(east.gameObject());
        Frames(1);
    }
    NavGeometry geometry;
};

TEST_F(OpenFloorTest, WarpPlacesAtOnceAndALaterDestinationWorksAfterAStop) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    GameSeconds(0.5);
    agent.isStopped = true;
    // Lets the agent brake before its halting place is read; the half second after that shows it
    // does not drift.
    GameSeconds(1.0);
    const glm::vec3 halted = agent.transform().Position();
    GameSeconds(0.5);
    EXPECT_LT(glm::distance(agent.transform().Position(), halted), 1e-3f);

    ASSERT_TRUE(agent.Warp({-5, 0.5f, -5}));
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(-5, 0, -5)), 0.05f);  // placed on the floor
    // Warping drops the old path, so the agent needs a new destination before it walks again.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.IsOnNavMesh());

    agent.isStopped = false;
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, 5.0));
    EXPECT_LT(Flat(agent.transform().Position(), {-5, 0, 5}), 0.05f);
}

TEST_F(OpenFloorTest, StoppedAgentKeepsItsPathAndWalksOnWhenResumed) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    GameSeconds(0.5);
    agent.isStopped = true;
    GameSeconds(1.0);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    const float left = agent.RemainingDistance();
    EXPECT_GT(left, 5.0f);
    agent.isStopped = false;
    // The limit comes from the distance left at full speed, with 1.5 s added for speeding up and
    // slowing down.
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, left / agent.speed + 1.5));
}

TEST_F(OpenFloorTest, WarpOffTheNavMeshFailsAndLeavesTheAgentWhereItWas) {
    NavMeshAgent& agent = MakeAgent({1, 0, 1});
    Frames(1);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Warp failed"));
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(1, 0, 1)), 1e-3f);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(OpenFloorTest, AgentMovedByHandWalksOnFromItsNewPlace) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    GameSeconds(0.5);
    // Moves the transform directly instead of through Warp. The agent adopts the new place within
    // a frame and keeps its destination, so SetDestination is not called again.
    agent.transform().SetPosition({0, 0, 8});
    Frames(1);
    EXPECT_LT(Flat(agent.NextPosition(), {0, 0, 8}), 0.2f);
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, 6.0));
    EXPECT_LT(Flat(agent.transform().Position(), {10, 0, 0}), 0.05f);
}

// The name labels each generated test through CaseName.
struct OffMeshCase {
    const char* name;
    glm::vec3 position;
};

class AgentOffTheNavMesh : public OpenFloorTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(AgentOffTheNavMesh, SaysSoAndCannotBeSent) {
    NavMeshAgent& agent = MakeAgent(GetParam().position);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "not on a navmesh"), 1);  // once, not every frame it is asked
    Frames(30);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // An exact comparison: an agent off the mesh is neither moved nor pulled down to the floor.
    EXPECT_EQ(agent.transform().Position(), GetParam().position);
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
}

// The second place has floor straight below it, but five units is too far for the agent to be put
// on the mesh.
INSTANTIATE_TEST_SUITE_P(Places, AgentOffTheNavMesh,
                         ::testing::Values(OffMeshCase{"above empty space", {100, 5, 100}},
                                           OffMeshCase{"five units above the floor", {0, 5, 0}}),
                         CaseName<OffMeshCase>);

TEST_F(OpenFloorTest, DestinationFarFromTheNavMeshIsRefused) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    // The floor ends at z = 15. Unlike the island, this target has no mesh near it, so it is
    // refused outright instead of giving a partial path.
    EXPECT_FALSE(agent.SetDestination({0, 0, 100}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navmesh near"));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(OpenFloorTest, DisabledAgentKeepsItsPlaceAndDestinationAndGoesOnWhenEnabled) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    const glm::vec3 target{10, 0, 4};
    ASSERT_TRUE(agent.SetDestination(target));
    GameSeconds(1.0);
    agent.SetEnabled(false);
    const glm::vec3 held = agent.transform().Position();
    GameSeconds(2.0);
    EXPECT_EQ(agent.transform().Position(), held);
    // A disabled agent reports itself off the mesh although it stands on the floor, but it still
    // remembers its destination.
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_LT(glm::distance(agent.Destination(), target), 0.05f);

    // No new SetDestination follows: enabling alone has to resume the walk.
    agent.SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, 5.0));
    EXPECT_LT(Flat(agent.transform().Position(), target), 0.05f);
}

TEST_F(OpenFloorTest, SwitchedOffAndOnWithinAFrameItKeepsItsPace) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
    GameSeconds(1.0);
    // After a second the agent is at its walking speed. Were it to restart from rest at each
    // switch, ten rounds would show as a clear loss of pace.
    const float pace = glm::length(agent.Velocity());
    for (int i = 0; i < 10; ++i) {
        agent.SetEnabled(false);
        agent.SetEnabled(true);
        Frames(1);
    }
    EXPECT_NEAR(glm::length(agent.Velocity()), pace, 0.1f);
}

TEST_F(OpenFloorTest, TwoAgentsCrossingSteerRoundEachOther) { CrossPastEachOther(10.0); }

// The crowd takes less care away from its focus, never so little that agents walk through each
// other or miss their destinations: crossing near the focus, in the middle band and beyond it.
TEST_F(OpenFloorTest, AgentsCrossingAtAnyDistanceFromTheFocusKeepApartAndArrive) {
    nav.SetCrowdDetail({.near = 20.0f, .far = 40.0f});
    GameObject& focus = engine->CreateObject("Focus");
    nav.SetFocus(focus.transform);
    // The pair meets near the origin, so these are roughly its distances from the focus: 0 is
    // inside the near limit of 20, 30 lies between the limits and 100 is past the far one.
    for (const float away : {0.0f, 30.0f, 100.0f}) {
        SCOPED_TRACE(away);
        focus.transform.SetPosition({0, 0, away});
        CrossPastEachOther(15.0);
    }
}

TEST_F(OpenFloorTest, AChasedTargetIsFollowedWithoutLosingThePath) {
    NavMeshAgent& chaser = MakeAgent({-10, 0, 0});
    chaser.stoppingDistance = 1.0f;
    glm::vec3 quarry{0, 0, -5};
    int pendingFrames = 0;
    const auto run = [&] {
        // One frame's share of 1.5 units per second at 60 frames per second.
        quarry.z += 1.5f / 60.0f;
        ASSERT_TRUE(chaser.SetDestination(quarry));
        pendingFrames += chaser.PathPending() ? 1 : 0;
    };
    // Sets a first destination before the engine steps; after that the target is renewed during
    // the chase.
    run();
    ASSERT_TRUE(StepUntil([&] { return Flat(chaser.transform().Position(), quarry) <= 1.1f; }, 6.0, run));
    // The destination changes with each call, so a path dropped and sought afresh each time would
    // stay pending for much of the chase.
    EXPECT_LT(pendingFrames, 30);
}

TEST_F(OpenFloorTest, BaseOffsetKeepsThePivotAboveTheFeet) {
    NavMeshAgent& agent = MakeAgent({2, 3, 2});
    agent.baseOffset = 1.0f;  // a capsule whose pivot is its middle, dropped a little high
    Frames(1);
    EXPECT_NEAR(agent.transform().Position().y, 1.0f, 0.05f);
    // NextPosition is given at the feet, so it stays on the floor while the transform sits
    // baseOffset above it.
    EXPECT_NEAR(agent.NextPosition().y, 0.0f, 0.05f);
}

TEST_F(OpenFloorTest, RebakeKeepsAgentsAndTheirDestinations) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    GameSeconds(0.5);
    // Replaces the mesh under a walking agent; it has to reach the old target without being sent
    // again.
    Bake(geometry);
    ASSERT_TRUE(StepUntil([&] { return Arrived(agent); }, 4.0));
    EXPECT_LT(Flat(agent.transform().Position(), {8, 0, 0}), 0.05f);
}

TEST_F(OpenFloorTest, DestroyedAgentLeavesTheCrowd) {
    NavMeshAgent& a = MakeAgent({0, 0, 0}, "a");
    MakeAgent({3, 0, 0}, "b");
    Frames(1);
    EXPECT_EQ(nav.AgentCount(), 2);
    Destroy(a.gameObject());
    Frames(2);
    EXPECT_EQ(nav.AgentCount(), 1);
}

TEST_F(OpenFloorTest, ManyAgentsGrowTheCrowdAndAllKeepWalking) {
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < 150; ++i) {
        // A grid of 15 columns by 10 rows, 1.5 apart: x runs from -12 to 9 and z from -12 to 1.5.
        // With 10 added to z, the targets still lie inside the floor's edge at 15.
        starts.push_back({-12.0f + (i % 15) * 1.5f, 0, -12.0f + (i / 15) * 1.5f});
        agents.push_back(&MakeAgent(starts.back()));
        agents.back()->obstacleAvoidance = ObstacleAvoidance::Low;
        ASSERT_TRUE(agents.back()->SetDestination(starts.back() + glm::vec3(0, 0, 10)));
    }
    GameSeconds(1.0);
    EXPECT_EQ(nav.AgentCount(), 150);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->IsOnNavMesh());
        // A modest demand, since agents this close together hold each other up at the start.
        EXPECT_GT(agents[i]->transform().Position().z - starts[i].z, 0.5f) << "agent " << i;
    }
}

// No floor anywhere: a scene of walls only.
class NoWalkableSurfaceTest : public NavFixture {};

TEST_F(NoWalkableSurfaceTest, NothingCrashesAndAgentsSayTheyAreOffTheNavMesh) {
    NavGeometry walls;
    AddWall(walls, {0, 0, 0}, {0.3f, 3, 8});
    AddWall(walls, {3, 0, 0}, {8, 3, 0.3f});
    // With walls alone there is nothing to walk on, so the bake reports failure; the calls below
    // have to answer plainly instead of relying on a mesh.
    EXPECT_FALSE(nav.Bake(walls));
    NavMeshAgent& agent = MakeAgent({0, 0, 2});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    Frames(10);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5.0f, hit));
    EXPECT_EQ(agent.transform().Position(), glm::vec3(0, 0, 2));
}

TEST(NavMeshAgentWithoutServiceTest, StaysPutAndSaysItIsOffTheNavMesh) {
    // Echo is a setting shared by the whole process, so it is turned back on at the end for the
    // tests that follow.
    Log::SetEcho(false);
    Engine bare;  // no navigation service at all
    GameObject& object = bare.CreateObject("lonely");
    NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    // Stepping an engine without the service must leave the agent's object exactly at the origin.
    bare.RunFrames(5);
    EXPECT_EQ(object.transform.Position(), glm::vec3(0.0f));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hh::test
