/*
 * Bakes small pieces of geometry and checks which surfaces become navmesh, which inputs are
 * refused and what gets logged. Most tests call NavMeshData::Bake directly and probe the mesh it
 * returns with SamplePosition or CalculatePath; a null result means failure, with the reason in an
 * optional string. Tables of cases pair a geometry builder or a dimension with the expected
 * outcome, often one on each side of a limit. The closing fixture goes through the navigation
 * system instead, to check its log lines and that a failed bake leaves no mesh behind.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/nav/NavMeshData.h"

namespace hh::test {
namespace {

// Glm applies the scale first, so a unit box becomes a slab 0.2 thick and is then tilted about z.
// Above the origin its top face lies at 0.1 / cos(angle): about 0.115 at 30 degrees and 0.174 at
// 55, which is where the slope cases put their probes.
glm::mat4 TiltedSlab(float degrees) {
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
    return glm::scale(m, {12.0f, 0.2f, 12.0f});
}

TEST(NavMeshBakeTest, FloorBakesInsideItsEdgesLessTheAgentRadius) {
    NavGeometry geometry;
    AddFloor(geometry, {0, 0, 0}, 10.0f, 10.0f);
    const NavBakeSettings settings;
    const auto mesh = NavMeshData::Bake(geometry, settings);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0);

    const auto& triangles = mesh->DebugTriangles();
    ASSERT_FALSE(triangles.empty());
    // The debug points are plain lists: three in a row make a triangle, two in a row a line.
    EXPECT_EQ(triangles.size() % 3, 0u);
    EXPECT_EQ(mesh->DebugLines().size() % 2, 0u);
    EXPECT_FALSE(mesh->DebugLines().empty());
    // The mesh has to end one agent radius inside the floor's edge at 5, with a cell of slack for
    // rounding. The check on reach below sets the other limit, so a mesh eroded too far fails as
    // well.
    const float inner = 5.0f - settings.agentRadius + settings.cellSize;
    float reach = 0.0f;
    for (const glm::vec3& p : triangles) {
        EXPECT_NEAR(p.y, 0.0f, settings.cellHeight * 2.0f);
        EXPECT_LE(std::abs(p.x), inner);
        EXPECT_LE(std::abs(p.z), inner);
        reach = std::max(reach, std::abs(p.x));
    }
    EXPECT_GT(reach, 5.0f - settings.agentRadius - 2.0f * settings.cellSize);  // and not shrunk further
}

struct WalkableCase {
    const char* name;
    std::function<void(NavGeometry&)> build;
    glm::vec3 probe;
    bool walkable;
};

// The cases run with default settings, so changing those defaults can flip an expected result
// here.
class WhatIsWalkable : public ::testing::TestWithParam<WalkableCase> {};

TEST_P(WhatIsWalkable, ProbeLiesOnTheNavMeshOrNot) {
    const WalkableCase& c = GetParam();
    NavGeometry geometry;
    c.build(geometry);
    const auto mesh = NavMeshData::Bake(geometry, NavBakeSettings{});
    ASSERT_TRUE(mesh);
    NavMeshHit hit;
    // The reach is kept short so that a walkable spot nearby doesn't answer for the probe itself.
    // Under the low table, for instance, open floor is 2 m away and the table top 1.4 m up.
    EXPECT_EQ(mesh->SamplePosition(c.probe, 0.25f, hit), c.walkable) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatIsWalkable,
    ::testing::Values(
        WalkableCase{"open floor", [](NavGeometry& g) { AddFloor(g, {}, 10, 10); }, {0, 0, 0}, true},
        WalkableCase{"beside a wall, inside the clearance",
                     [](NavGeometry& g) {
                         AddFloor(g, {}, 10, 10);
                         // The wall's face is at x = 0.1, so the probe at 0.45 stands 0.35 m from
                         // it: on open floor, but nearer than the agent's centre may come.
                         AddWall(g, {0, 0, 0}, {0.2f, 2.5f, 8.0f});
                     },
                     {0.45f, 0, 0}, false},
        WalkableCase{"under a table too low to stand under",
                     [](NavGeometry& g) {
                         AddFloor(g, {}, 10, 10);
                         // The box is placed by its centre, so its underside is at 1.2 m; the
                         // ceiling in the next case has its underside at 2.5 m. The default agent
                         // height has to lie between the two.
                         g.AddBox({0, 1.3f, 0}, {4, 0.2f, 4});
                     },
                     {0, 0, 0}, false},
        WalkableCase{"under a ceiling high enough",
                     [](NavGeometry& g) {
                         AddFloor(g, {}, 10, 10);
                         g.AddBox({0, 2.6f, 0}, {4, 0.2f, 4});
                     },
                     {0, 0, 0}, true},
        WalkableCase{"a 30 degree slope", [](NavGeometry& g) { g.AddBox(TiltedSlab(30)); },
                     {0, 0.1f / std::cos(glm::radians(30.0f)), 0}, true},
        WalkableCase{"a 55 degree slope", [](NavGeometry& g) {
                         AddFloor(g, {20, 0, 0}, 4, 4);  // something walkable, so the bake succeeds
                         g.AddBox(TiltedSlab(55));
                     },
                     {0, 0.1f / std::cos(glm::radians(55.0f)), 0}, false}),
    CaseName<WalkableCase>);

struct StepCase {
    float stepHeight;
    NavPathStatus expected;
    // No name generator is given for these cases, so gtest numbers them; this operator is what
    // makes a failure print the step height.
    friend std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.stepHeight << " m step"; }
};

class StepsUpToTheClimbHeight : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepsUpToTheClimbHeight, JoinTheFloorToThePlatform) {
    NavGeometry geometry;
    AddFloor(geometry, {-3, 0, 0}, 6, 6);
    // Centred at half its height, the box stands on y = 0 with its top at the step height. It
    // meets the floor at x = 0, leaving the step as the only obstacle.
    geometry.AddBox({3, GetParam().stepHeight * 0.5f, 0}, {6, GetParam().stepHeight, 6});
    NavBakeSettings settings;
    // Set here and not left to the default, so that the two heights, 0.3 and 0.6, stay on either
    // side of it.
    settings.maxClimb = 0.4f;
    const auto mesh = NavMeshData::Bake(geometry, settings);
    ASSERT_TRUE(mesh);
    NavPath path;
    // CalculatePath also returns true for a partial path, so only the status tells whether the
    // step can be climbed.
    ASSERT_TRUE(mesh->CalculatePath({-4, 0, 0}, {4, GetParam().stepHeight, 0}, path));
    EXPECT_EQ(path.status, GetParam().expected) << "step " << GetParam().stepHeight;
}

INSTANTIATE_TEST_SUITE_P(Heights, StepsUpToTheClimbHeight,
                         ::testing::Values(StepCase{0.3f, NavPathStatus::Complete},
                                           StepCase{0.6f, NavPathStatus::Partial}));

struct DoorCase {
    float width;
    NavPathStatus expected;
    friend std::ostream& operator<<(std::ostream& out, const DoorCase& c) { return out << c.width << " m door"; }
};

class Doorways : public ::testing::TestWithParam<DoorCase> {};

// The clearance is rounded to whole cells: rounded one cell too many, it shuts ordinary doors.
TEST_P(Doorways, OpenForTheDefaultAgentFromAboutTwoAndAHalfRadii) {
    NavGeometry geometry;
    AddFloor(geometry, {}, 10, 10);
    // What the door leaves of the 10 m width is shared by two walls. For a 1.2 m door each is 4.4
    // long, covering x from -5 to -0.6 and from 0.6 to 5. They reach the floor's edges, so there
    // is no way round.
    const float side = (10.0f - GetParam().width) / 2.0f;
    AddWall(geometry, {-5.0f + side / 2, 0, 0}, {side, 3, 0.2f});
    AddWall(geometry, {5.0f - side / 2, 0, 0}, {side, 3, 0.2f});
    const auto mesh = NavMeshData::Bake(geometry, NavBakeSettings{});
    ASSERT_TRUE(mesh);
    NavPath path;
    ASSERT_TRUE(mesh->CalculatePath({0, 0, -3}, {0, 0, 3}, path));
    EXPECT_EQ(path.status, GetParam().expected) << "door " << GetParam().width << " m";
}

INSTANTIATE_TEST_SUITE_P(Widths, Doorways,
                         ::testing::Values(DoorCase{1.2f, NavPathStatus::Complete},
                                           DoorCase{0.9f, NavPathStatus::Partial}));

struct UnbakeableCase {
    const char* name;
    std::function<void(NavGeometry&)> build;
};

class NothingToWalkOn : public ::testing::TestWithParam<UnbakeableCase> {};

TEST_P(NothingToWalkOn, GivesNoMeshAndSaysWhy) {
    const QuietLog quiet;
    NavGeometry geometry;
    GetParam().build(geometry);
    std::string failure;
    // A refused bake has to do both: return null and fill in the reason, so that the caller has
    // something to log.
    EXPECT_EQ(NavMeshData::Bake(geometry, NavBakeSettings{}, &failure), nullptr);
    EXPECT_FALSE(failure.empty());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// These fail for different reasons: nothing there, surfaces too narrow to stand on, broken data,
// and an area too large to bake. The last must be turned down, not attempted.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToWalkOn,
    ::testing::Values(
        UnbakeableCase{"empty", [](NavGeometry&) {}},
        UnbakeableCase{"a lone wall", [](NavGeometry& g) { AddWall(g, {}, {0.3f, 3, 6}); }},
        UnbakeableCase{"a ledge narrower than the agent", [](NavGeometry& g) { g.AddBox({0, 0, 0}, {0.8f, 0.2f, 0.8f}); }},
        UnbakeableCase{"indices out of range",
                       [](NavGeometry& g) {
                           // Three vertices allow indices 0 to 2. The first triangle goes past the
                           // end, the second starts below zero and the last two indices don't make
                           // a whole triangle, so nothing usable remains.
                           g.vertices = {{0, 0, 0}, {0, 0, 10}, {10, 0, 0}};
                           g.indices = {0, 1, 7, -1, 1, 2, 0, 1};
                       }},
        UnbakeableCase{"non-finite vertices",
                       [](NavGeometry& g) {
                           // One bad coordinate is enough to spoil a triangle, whether it is NaN
                           // or infinite.
                           g.AddTriangle({kNaN, 0, 0}, {0, 0, 10}, {10, 0, 0});
                           g.AddTriangle({0, 0, 0}, {0, std::numeric_limits<float>::infinity(), 10}, {10, 0, 0});
                       }},
        UnbakeableCase{"a floor a hundred kilometres wide", [](NavGeometry& g) { AddFloor(g, {}, 1e5f, 1e5f); }}),
    CaseName<UnbakeableCase>);

TEST(NavMeshBakeTest, BrokenTrianglesAreDroppedAndTheRestStillBakes) {
    NavGeometry geometry;
    AddFloor(geometry, {}, 8, 8);
    geometry.AddTriangle({kNaN, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The first two indices are valid and only the third is out of range. Together with the NaN
    // triangle above that makes the two in the warning, which counts triangles and not bad values.
    geometry.indices.insert(geometry.indices.end(), {0, 1, 9999});
    // Has to exist before the bake, since the warning is read back from its lines.
    const QuietLog quiet;
    const auto mesh = NavMeshData::Bake(geometry, NavBakeSettings{});
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(quiet.lines.Contains(LogLevel::Warning, "dropped 2 broken triangles"));
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.2f, hit));
}

TEST(NavMeshBakeTest, SettingsOutsideTheirRangeAreRefused) {
    NavGeometry geometry;
    AddFloor(geometry, {}, 8, 8);
    const std::function<void(NavBakeSettings&)> breakers[] = {
        [](NavBakeSettings& s) { s.cellSize = 0; },
        [](NavBakeSettings& s) { s.cellHeight = -1; },
        [](NavBakeSettings& s) { s.agentHeight = kNaN; },
        [](NavBakeSettings& s) { s.maxSlopeDegrees = 90; },
        [](NavBakeSettings& s) { s.agentRadius = -0.1f; },
    };
    for (const auto& breakSetting : breakers) {
        // Fresh defaults on each round, so exactly one setting is wrong and the refusal can't come
        // from an earlier case.
        NavBakeSettings settings;
        breakSetting(settings);
        std::string failure;
        EXPECT_EQ(NavMeshData::Bake(geometry, settings, &failure), nullptr);
        EXPECT_FALSE(failure.empty());
    }
}

class NavMeshSystemBakeTest : public NavFixture {};

TEST_F(NavMeshSystemBakeTest, LogsTheBakeTimeAndPolygonCount) {
    NavGeometry geometry;
    AddFloor(geometry, {}, 10, 10);
    ASSERT_TRUE(nav.Bake(geometry));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NavMesh baked in"));
    EXPECT_TRUE(log.Contains(std::to_string(nav.Mesh()->PolygonCount()) + " polygons"));
    EXPECT_GE(nav.LastBakeMilliseconds(), 0.0);
    // The system passes on the debug triangles of the mesh it holds, so the two counts have to
    // agree.
    EXPECT_EQ(nav.DebugTriangles().size(), nav.Mesh()->DebugTriangles().size());
}

TEST_F(NavMeshSystemBakeTest, AFailedBakeClearsTheOldMesh) {
    NavGeometry floor;
    AddFloor(floor, {}, 10, 10);
    ASSERT_TRUE(nav.Bake(floor));
    NavGeometry wall;
    AddWall(wall, {}, {0.3f, 3, 6});
    // Keeping the old floor would let agents walk on ground that is no longer there, so a failed
    // bake has to leave the system empty, debug triangles included.
    EXPECT_FALSE(nav.Bake(wall));
    EXPECT_FALSE(nav.HasNavMesh());
    EXPECT_TRUE(nav.DebugTriangles().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMesh bake failed"));
}

}  // namespace
}  // namespace hh::test
