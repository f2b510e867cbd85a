/*
 * Checks how a waypoint group turns its child objects into a numbered route. Route builds a parent
 * with named children, and Names reads the resulting list back as text so that order and gaps can
 * be compared at once. The list is gathered when it is first read, not when the component is
 * added, so children and hand-made lists must be in place before that.
 */
#include <string>
#include <vector>

#include "NpcFixture.h"
#include "platform/kits/fps/WaypointGroup.h"

namespace hh::test {
namespace {

class NpcRouteTest : public NpcFixture {
protected:
    WaypointGroup& Route(const std::vector<std::string>& children) {
        GameObject& route = engine->CreateObject("Route");
        auto& group = route.AddComponent<WaypointGroup>();
        // Children made after the group, as scene builders do.
        for (const std::string& name : children) {
            GameObject& child = engine->CreateObject(name);
            child.transform.SetParent(&route.transform, false);
        }
        return group;
    }

    static std::vector<std::string> Names(WaypointGroup& group) {
        std::vector<std::string> names;
        // An empty entry becomes "-", which keeps gaps visible in the comparison.
        for (const Ref<Transform>& point : group.WayPoints()) names.push_back(point ? point->gameObject().name : "-");
        return names;
    }
};

TEST_F(NpcRouteTest, WaypointsAreOrderedByTheNumberInTheirNames) {
    // Names with no number, or with letters after it, are left out: "Lamp", "Waypoint x" and
    // "Waypoint 1b" do not appear.
    WaypointGroup& group = Route({"Waypoint 2", "Lamp", "Waypoint 0", "Waypoint 1", "Waypoint x", "Waypoint 1b"});
    EXPECT_EQ(Names(group), (std::vector<std::string>{"Waypoint 0", "Waypoint 1", "Waypoint 2"}));
    ASSERT_NE(group.WayPoint(1), nullptr);
    EXPECT_EQ(group.IndexOf(*group.WayPoint(2)), 2);
    EXPECT_EQ(group.WayPoint(3), nullptr);
    EXPECT_EQ(group.WayPoint(-1), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "WaypointGroup"));
}

TEST_F(NpcRouteTest, AMissingNumberLeavesAnEmptyEntryAndAWarning) {
    WaypointGroup& group = Route({"Waypoint 0", "Waypoint 2"});
    // The gap is kept so that an index still equals the number in the name: entry 2 is "Waypoint
    // 2".
    EXPECT_EQ(Names(group), (std::vector<std::string>{"Waypoint 0", "-", "Waypoint 2"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no \"Waypoint 1\""));
}

TEST_F(NpcRouteTest, AHugeNumberIsLeftOutRatherThanBuildingAHugeRoute) {
    // The number still fits a 32-bit int, so it has to be turned down for its size, not because it
    // fails to parse.
    WaypointGroup& group = Route({"Waypoint 0", "Waypoint 2000000000"});
    EXPECT_EQ(Names(group), std::vector<std::string>{"Waypoint 0"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Waypoint 2000000000"));
}

TEST_F(NpcRouteTest, AListTheSceneGaveIsKept) {
    WaypointGroup& group = Route({"Waypoint 0", "Waypoint 1"});
    GameObject& elsewhere = engine->CreateObject("Elsewhere");
    group.wayPoints = {Ref<Transform>(elsewhere.transform)};
    EXPECT_EQ(Names(group), std::vector<std::string>{"Elsewhere"});
}

TEST_F(NpcRouteTest, ADestroyedWaypointReadsAsEmpty) {
    WaypointGroup& group = Route({"Waypoint 0", "Waypoint 1"});
    // Reading the route first builds the list, so the destruction below empties an existing entry
    // instead of leaving a number out.
    ASSERT_NE(group.WayPoint(1), nullptr);
    Destroy(group.WayPoint(1)->gameObject());
    Frames(1);
    EXPECT_EQ(group.WayPoint(1), nullptr);
    EXPECT_NE(group.WayPoint(0), nullptr);
}

}  // namespace
}  // namespace hh::test
