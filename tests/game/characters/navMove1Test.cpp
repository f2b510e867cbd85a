// The waypoint mover on a path of four waypoints 3 m apart: the order its hooks fire in for every
// loop type, pauses, turning round, and the path kit's container.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/characters/navMove1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/kits/paths/PathContainer.h"
#include "platform/kits/paths/PathWalker.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

using Loop = navMove1::LoopType;

// Sets up a floor, a baked nav mesh, the four-waypoint path and one walker whose hooks write their
// own index into fired, so the order of a walk can be read as a list of numbers. Nothing fires
// before a test starts the mover: the loop and ping-pong tests count from an empty list without
// clearing it.
class NavMoveTest : public EngineFixture {
protected:
    NavMoveTest() {
        GameObject& floor = engine->CreateObject("Floor");
        floor.transform.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {30, 1, 30};
        path = &Path("Path", {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}});
        EXPECT_TRUE(nav.BakeFromScene());
        GameObject& walker = engine->CreateObject("Walker");
        // Kept inactive until the agent, the path and the hooks are all set, so nothing that runs
        // on activation meets a half-filled mover.
        walker.SetActive(false);
        walker.transform.SetPosition({0, 0, -4});
        agent = &walker.AddComponent<NavMeshAgent>();
        // At 12 m/s a 3 m leg takes about a quarter of a second and the whole 9 m path about 0.75
        // s, which is why waits of a few seconds are ample for a full walk.
        agent->speed = 12.0f;
        agent->acceleration = 200.0f;
        agent->angularSpeed = 2000.0f;
        mover = &walker.AddComponent<navMove1>();
        mover->pathContainer = *path;
        for (int i = 0; i < 4; ++i) {
            auto hook = std::make_shared<EventHook<>>();
            // The index is captured by value, as the loop variable is gone by the time a hook
            // fires.
            hook->AddListener([this, i] { fired.push_back(i); });
            mover->events.push_back(hook);
        }
        walker.SetActive(true);
        Frames(1);
    }

    // Gives each point the kit's prefix and its index as a name, or names[k] when names are given,
    // in which case there must be at least one name per point. The reference stays tied to the
    // component on the new object.
    PathContainer& Path(const std::string& name, const std::vector<glm::vec3>& points,
                        const std::vector<std::string>& names = {}) {
        GameObject& container = engine->CreateObject(name);
        auto& kit = container.AddComponent<PathContainer>();
        // Created out of order: the container goes by the numbers in the names.
        for (std::size_t k = points.size(); k-- > 0;) {
            GameObject& point =
                engine->CreateObject(names.empty() ? PathContainer::kWaypointPrefix + std::to_string(k) : names[k]);
            point.transform.SetParent(&container.transform, false);
            // Set after the parenting and as a world position, so the points mean the same place
            // wherever the container stands.
            point.transform.SetPosition(points[k]);
        }
        return kit;
    }
    // Steps until `count` hooks have fired, at most `seconds` of game time.
    void UntilFired(std::size_t count, double seconds = 20.0) {
        // The count is checked between frames only, so hooks that fire in the same frame can
        // overshoot it. The time limit makes a stuck walk fail in the caller's checks instead of
        // looping for ever.
        for (const double end = Now() + seconds; fired.size() < count && Now() < end;) Frames(1);
    }
    // Measured on the ground plane, so the height at which the agent stands does not count.
    float DistanceTo(const glm::vec3& point) const {
        const glm::vec3 at = agent->transform().Position();
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z));
    }
    // Must match the points given to Path in the constructor: Point(2) is x = 6.
    static glm::vec3 Point(int i) { return {3.0f * float(i), 0, 0}; }

    // The two systems are member initialisers, so they exist before the constructor body adds the
    // floor's collider and bakes the mesh from it.
    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    NavMeshSystem& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.3f, .cellSize = 0.2f});
    PathContainer* path = nullptr;
    NavMeshAgent* agent = nullptr;
    navMove1* mover = nullptr;
    std::vector<int> fired;
};

TEST_F(NavMoveTest, ThePathIsItsWaypointsInTheOrderOfTheirNumbers) {
    const auto& points = path->GetPathPoints();
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(points[std::size_t(i)]->gameObject().name, "Waypoint " + std::to_string(i));
    EXPECT_EQ(WaypointIndexFromName("Waypoint 12"), 12);
    // The prefix must match in case, and all that follows it must be a number: "Waypoint 1b" is
    // refused rather than read as 1.
    for (const char* bad : {"Waypoint", "Waypoint ", "Waypoint x", "Waypoint 1b", "waypoint 1", "Lamp"})
        EXPECT_FALSE(WaypointIndexFromName(bad)) << bad;
}

TEST_F(NavMoveTest, AWalkWithNoLoopFiresEachHookOnceFromTheStartPoint) {
    struct Case {
        int startPoint;
        std::vector<int> hooks;
    };
    // Start points outside 0 to 3 are clamped: -3 walks from 0, and 9 becomes 3. Starting on the
    // last waypoint fires its hook twice, once for the start and once for the end of the walk.
    for (const Case& c : {Case{0, {0, 1, 2, 3}}, Case{1, {1, 2, 3}}, Case{-3, {0, 1, 2, 3}}, Case{9, {3, 3}}}) {
        fired.clear();
        mover->startPoint = c.startPoint;
        mover->StartMove();
        // Checked before a frame has run, so StartMove itself must move the agent there.
        EXPECT_LT(DistanceTo(Point(std::clamp(c.startPoint, 0, 3))), 0.05f) << "placed on the start waypoint";
        GameSeconds(6.0);
        EXPECT_EQ(fired, c.hooks) << "start point " << c.startPoint;
        // The clamped value is written back to the public field, not just used for the walk.
        EXPECT_EQ(mover->startPoint, std::clamp(c.startPoint, 0, 3));
        EXPECT_LT(DistanceTo(Point(3)), 0.3f);
    }
}

TEST_F(NavMoveTest, ALoopJumpsBackToTheFirstWaypointOrWalksThereWithCloseLoop) {
    mover->loopType = Loop::loop;
    mover->StartMove();
    // Asks for four hooks and gets five, because the last hook and the first one fire within the
    // same frame when the walk jumps back.
    UntilFired(4);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 0})) << "the first hook fires again with the jump back";
    EXPECT_LT(DistanceTo(Point(0)), 0.05f) << "back on the first waypoint at once";
    UntilFired(9);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));

    fired.clear();
    mover->closeLoop = true;
    mover->StartMove();
    UntilFired(4);
    // Three frames are enough to set off from x = 9 but too few to cover the way back, so the
    // agent must still be far from the first waypoint.
    Frames(3);
    EXPECT_GT(DistanceTo(Point(0)), 1.0f) << "walking back";
    EXPECT_EQ(fired.size(), 4u) << "the first hook waits for the arrival";
    UntilFired(5);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_LT(DistanceTo(Point(0)), 0.3f);
}

TEST_F(NavMoveTest, PingPongTurnsAtBothEnds) {
    mover->loopType = Loop::pingPong;
    mover->StartMove();
    // Eleven hooks take in the turn at 3 and the turn at 0. Each end fires once per turn, so a
    // round trip adds six hooks, not eight.
    UntilFired(11);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
}

TEST_F(NavMoveTest, RandomVisitsEveryWaypointOncePerPassFromTheLastOneReached) {
    Random::InitState(7);
    mover->loopType = Loop::random;
    mover->StartMove();
    // Thirteen hooks are four passes: the starting one plus three more for each pass.
    UntilFired(13, 40.0);
    // Stops the test when too few hooks fired, as the iterators below reach to begin() + 13.
    ASSERT_GE(fired.size(), 13u);
    EXPECT_EQ(fired[0], 0) << "the first pass starts where the walk starts";
    // A pass fires the waypoint it starts from and two more; the fourth fires as the next pass starts.
    for (std::size_t pass = 0; pass + 3 < fired.size(); pass += 3) {
        // Neighbouring windows share one hook: 0 to 3, then 3 to 6, 6 to 9 and 9 to 12. Four
        // different values in a window mean that no waypoint was left out or repeated.
        const std::set<int> visited(fired.begin() + long(pass), fired.begin() + long(pass) + 4);
        EXPECT_EQ(visited.size(), 4u) << "pass from hook " << pass;
    }
    // The same seed walks the same way.
    const std::vector<int> first(fired.begin(), fired.begin() + 13);
    fired.clear();
    Random::InitState(7);
    // Both runs must begin at the same waypoint, whatever the first one left in this field, or the
    // same seed would prove nothing.
    mover->startPoint = 0;
    mover->StartMove();
    UntilFired(13, 40.0);
    EXPECT_EQ(std::vector<int>(fired.begin(), fired.begin() + 13), first);
}

TEST_F(NavMoveTest, RandomOnOneWaypointStaysThere) {
    PathContainer& single = Path("Single", {{4, 0, 4}});
    mover->loopType = Loop::random;
    // SetPath starts the walk by itself; StartMove is not called here.
    mover->SetPath(single);
    GameSeconds(3.0);
    EXPECT_EQ(fired, std::vector<int>{0});
    EXPECT_EQ(mover->currentPoint, 0);
}

TEST_F(NavMoveTest, RandomStopsAtAWaypointItCannotNumber) {
    PathContainer& odd = Path("Odd", {{0, 0, 4}, {3, 0, 4}, {6, 0, 4}});
    // The braced list is complete before it is assigned, so all three reads see the path as it
    // was. The list is filled before the renames, while the names still give the order.
    odd.waypoints = {odd.GetPathPoints()[0], odd.GetPathPoints()[1], odd.GetPathPoints()[2]};
    odd.waypoints[1]->gameObject().name = "Lamp";
    // Both waypoints other than the first lose their number, so the walk meets one that cannot be
    // numbered whichever the draw picks.
    odd.waypoints[2]->gameObject().name = "Post";
    mover->loopType = Loop::random;
    mover->SetPath(odd);
    GameSeconds(4.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not named \"Waypoint <index>\""));
    EXPECT_EQ(fired, std::vector<int>{0}) << "the walk stops there";
}

TEST_F(NavMoveTest, PausesHoldUntilResumedOrTheirTimeIsUp) {
    mover->StartMove();
    UntilFired(2);  // on the way to waypoint 2
    Frames(2);
    mover->Pause(0.0f);
    const glm::vec3 held = agent->transform().Position();
    GameSeconds(3.0);
    // The 0.3 m leaves room for the agent to come to rest after the pause.
    EXPECT_LT(glm::distance(agent->transform().Position(), held), 0.3f) << "Pause(0) holds until Resume";
    EXPECT_EQ(fired.size(), 2u);
    mover->Resume();
    UntilFired(3, 3.0);
    EXPECT_EQ(fired.size(), 3u);

    mover->Pause(2.0f);
    GameSeconds(1.9);
    EXPECT_TRUE(mover->Waiting());
    // 1.9 s and then 0.15 s put the two checks on either side of the 2 s mark.
    GameSeconds(0.15);
    EXPECT_FALSE(mover->Waiting()) << "Pause(2) resumes by itself";

    mover->Pause(2.0f);
    GameSeconds(1.0);
    mover->Pause(0.0f);  // the second pause cancels the first one's timer
    // This comes to 3 s since the first pause, so its 2 s timer would have run out by now had it
    // survived.
    GameSeconds(2.0);
    EXPECT_TRUE(mover->Waiting());
    mover->Pause(2.0f);
    GameSeconds(1.0);
    mover->Resume();
    mover->Pause(0.0f);
    // 2.5 s after the timed pause, again past the point where a leftover timer would have ended
    // the new one.
    GameSeconds(1.5);
    EXPECT_TRUE(mover->Waiting()) << "Resume cancelled the timer too";
}

TEST_F(NavMoveTest, ReverseOnTheWayTurnsBackToTheWaypointPassedLast) {
    mover->StartMove();
    UntilFired(2);  // 0 and 1 fired: walking to 2
    Frames(3);
    mover->Reverse();
    GameSeconds(5.0);
    // Hook 1 appears twice: once on the way out and once on arriving back there.
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 1, 0})) << "back to 1, then on backwards to 0";
    EXPECT_LT(DistanceTo(Point(0)), 0.3f);
}

TEST_F(NavMoveTest, GoToWaypointSetPathResetAndSpeed) {
    mover->StartMove();
    GameSeconds(0.1);
    fired.clear();
    mover->GoToWaypoint(2);
    EXPECT_LT(DistanceTo(Point(2)), 0.05f);
    // The hook fires inside GoToWaypoint, before another frame; the walk then carries on to 3 from
    // there.
    EXPECT_EQ(fired, std::vector<int>{2});
    GameSeconds(3.0);
    EXPECT_EQ(fired, (std::vector<int>{2, 3}));
    mover->GoToWaypoint(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "there is no waypoint 7"));

    mover->ResetToStart();
    EXPECT_LT(DistanceTo(Point(0)), 0.05f);
    EXPECT_EQ(mover->currentPoint, 0);
    mover->ChangeSpeed(1.5f);
    EXPECT_FLOAT_EQ(agent->speed, 1.5f);

    mover->SetPath({});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Walker has no path! Please set Path Container."));
}

TEST_F(NavMoveTest, HooksBeyondThePathStayAndMissingOnesAreMade) {
    PathContainer& shorter = Path("Short", {{0, 0, 4}, {3, 0, 4}});
    mover->SetPath(shorter);
    EXPECT_EQ(mover->events.size(), 4u) << "extra hooks stay";
    GameSeconds(2.0);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    // With one hook left and four waypoints, SetPath has to add three.
    mover->events.resize(1);
    mover->SetPath(*path);
    EXPECT_EQ(mover->events.size(), 4u) << "missing hooks are made, empty";
}

TEST_F(NavMoveTest, TheKitsWalkerTakesThePathItIsGivenWhenItStarts) {
    GameObject& ghost = engine->CreateObject("Ghost");
    ghost.SetActive(false);
    ghost.transform.SetPosition({0, 0, 6});
    auto& ghostAgent = ghost.AddComponent<NavMeshAgent>();
    ghostAgent.speed = 12.0f;
    ghostAgent.acceleration = 200.0f;
    auto& walker = ghost.AddComponent<PathWalker>();
    walker.speed = 12.0f;
    PathContainer* given = nullptr;
    // Captures the variable by reference, so the path assigned later is what StartMove gets. While
    // it is null, the walker warns on activation.
    walker.pathSource = [&given] { return given; };
    ghost.SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ghost has no path! Please set Path Container."));
    given = path;
    walker.StartMove();
    std::vector<int> visited{walker.CurrentWaypoint()};
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        // Records a waypoint only when it changes, so frames spent on one leg add a single entry.
        if (visited.empty() || visited.back() != walker.CurrentWaypoint()) visited.push_back(walker.CurrentWaypoint());
    }
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0})) << "round and round";
}

}  // namespace
}  // namespace hh::test
