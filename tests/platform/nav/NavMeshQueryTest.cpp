/*
 * Asks a baked mesh for nearest points, paths and straight-line casts, and checks both the answers
 * and what is left in the result when there is none. Most tests share SplitRoom, whose wall forces
 * a detour and whose island can't be reached. They query its mesh directly, while the last one
 * goes through the static NavMesh functions, before and after a bake.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"

namespace hh::test {
namespace {

// A 20 x 20 room split by a wall along x = 0 that leaves a gap at its north end, plus an island
// three metres off the east side.
struct SplitRoom {
    // The room spans -10 to 10 both ways and the wall runs from z = -10 to 6, so the gap is the
    // last 4 m. The island covers x from 13 to 18.
    SplitRoom() {
        AddFloor(geometry, {}, 20, 20);
        wall = AddWall(geometry, {0, 0, -2}, {0.4f, 2.5f, 16});
        AddFloor(geometry, {15.5f, 0, 0}, 5, 5);
        // Bake may return null, which is why the tests assert on the mesh before using it.
        mesh = NavMeshData::Bake(geometry, NavBakeSettings{});
    }
    NavGeometry geometry;
    Footprint wall;
    std::unique_ptr<NavMeshData> mesh;
};

// Every point along the corners' segments stays out of the wall.
void ExpectPathAvoids(const NavPath& path, const Footprint& wall) {
    // Starts at 1 because a segment needs the corner before it. A path with fewer than two corners
    // passes unchecked, so callers assert on the corners first.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], s / 20.0f);
            EXPECT_FALSE(wall.Contains(p, 0.2f)) << "segment " << i << " enters the wall";
        }
}

TEST(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
    const SplitRoom room;
    ASSERT_TRUE(room.mesh);
    NavMeshHit hit;
    ASSERT_TRUE(room.mesh->SamplePosition({3, 1, 3}, 1.5f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.1f);

    // The floor is 1 m below the probe, so a reach of 0.5 misses what 1.5 found. The same hit
    // object is passed again to show that a miss resets it.
    EXPECT_FALSE(room.mesh->SamplePosition({3, 1, 3}, 0.5f, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(room.mesh->SamplePosition({3, 0, 3}, -1.0f, hit));
    EXPECT_FALSE(room.mesh->SamplePosition({3, 0, 3}, std::nanf(""), hit));
}

TEST(NavMeshQueryTest, PathGoesRoundTheWallThroughTheGap) {
    const SplitRoom room;
    ASSERT_TRUE(room.mesh);
    NavPath path;
    const glm::vec3 from{-4, 0, -6}, to{4, 0, -6};
    ASSERT_TRUE(room.mesh->CalculatePath(from, to, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Start, at least one bend and end: two corners would mean a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(glm::distance(path.corners.front(), from), 0.1f);
    EXPECT_LT(glm::distance(path.corners.back(), to), 0.1f);
    ExpectPathAvoids(path, room.wall);
    // Up to the gap past z = 6 and back down: about 2 x 12.
    EXPECT_GT(path.Length(), 22.0f);
    EXPECT_LT(path.Length(), 30.0f);
}

TEST(NavMeshQueryTest, PathToAnIslandIsPartialAndEndsAtTheNearestShore) {
    const SplitRoom room;
    ASSERT_TRUE(room.mesh);
    NavPath path;
    ASSERT_TRUE(room.mesh->CalculatePath({5, 0, 0}, {15.5f, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, 10.0f - NavBakeSettings{}.agentRadius, 0.3f);
}

TEST(NavMeshQueryTest, PathWithAnEndOffTheNavMeshIsInvalid) {
    const SplitRoom room;
    ASSERT_TRUE(room.mesh);
    NavPath path;
    // Filled beforehand to show that a failed query clears old corners, so a caller that reuses a
    // path can't follow a stale one.
    path.corners = {{1, 2, 3}};
    EXPECT_FALSE(room.mesh->CalculatePath({5, 0, 0}, {50, 0, 50}, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    // Here it is the start that is off the mesh, 30 m above the floor.
    EXPECT_FALSE(room.mesh->CalculatePath({5, 30, 0}, {6, 0, 0}, path));
}

TEST(NavMeshQueryTest, RaycastStopsAtTheWallAndPassesInTheOpen) {
    const SplitRoom room;
    ASSERT_TRUE(room.mesh);
    NavMeshHit hit;
    // True means that something was in the way. The ray stops at the mesh's edge, one agent radius
    // short of the wall's face at x = -0.2.
    ASSERT_TRUE(room.mesh->Raycast({-4, 0, -6}, {4, 0, -6}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -0.2f - NavBakeSettings{}.agentRadius, 0.2f);
    EXPECT_LT(hit.normal.x, -0.5f);  // facing back towards the start
    EXPECT_NEAR(hit.distance, glm::distance(glm::vec3(-4, 0, -6), hit.position), 1e-3f);

    EXPECT_FALSE(room.mesh->Raycast({-4, 0, 8}, {4, 0, 8}, hit));
    EXPECT_FALSE(hit.hit);
    // An unblocked ray reports its end point as the position.
    EXPECT_NEAR(hit.position.x, 4.0f, 1e-3f);

    // A start off the navmesh counts as blocked at once, with distance zero.
    EXPECT_TRUE(room.mesh->Raycast({50, 0, 50}, {4, 0, 8}, hit));
    EXPECT_EQ(hit.distance, 0.0f);
}

class NavMeshFacadeTest : public NavFixture {};

TEST_F(NavMeshFacadeTest, AnswersFromTheBakedMeshAndFindsNothingWithout) {
    NavMeshHit hit;
    NavPath path;
    EXPECT_FALSE(NavMesh::IsBaked());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    // Without a mesh the ray counts as blocked while the other queries find nothing, so a caller
    // never takes a missing mesh for a clear way.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit));

    const SplitRoom room;
    Bake(room.geometry);
    EXPECT_TRUE(NavMesh::IsBaked());
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, 3}, 1.0f, hit));
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -6}, {4, 0, -6}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(NavMesh::Raycast({-4, 0, 8}, {4, 0, 8}, hit));
}

}  // namespace
}  // namespace hh::test
