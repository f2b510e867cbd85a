/*
 * Checks what the static physics queries answer, using shapes whose hit points can be worked out
 * by hand. Tests place colliders, cast mostly from the origin along +x or +z, and compare the
 * distance, normal, name or count that comes back. Each TEST_F starts with a fresh engine and
 * world from the fixture, while the last test builds its own engine to cover the time before a
 * world exists. Order matters where an existing collider is moved: the new pose is expected in a
 * query only after SyncTransforms or a frame, whereas enabling and disabling must show at once.
 */
#include <array>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace hh::test {
namespace {

using QueryTest = PhysicsFixture;

// A wall 0.2 thick across the X axis at x = 5.
TEST_F(QueryTest, WallBetweenTwoPointsBlocksRayAndLine) {
    Box("Wall", {5, 0, 0}, {0.2f, 4, 4});

    RaycastHit hit;
    // The near face is at 5 - 0.2 / 2 = 4.9. Its normal points back towards the origin, against
    // the ray.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {10, 0, 0}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {4.8f, 0, 0})) << "the segment stops short of the wall";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.8f)) << "maxDistance stops short of the wall";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0})) << "nothing behind the origin";
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {1, 0, 0})) << "passes over the wall";
}

TEST_F(QueryTest, LayerMaskKeepsOnlyTheLayersAsked) {
    // Both boxes lie on the same ray, so a mask that leaves out layer 10 must let the ray go on
    // through Near to Far, not turn the nearest hit into a miss.
    Box("Near", {3, 0, 0}, {0.2f, 2, 2}).gameObject().layer = 10;
    Box("Far", {6, 0, 0}, {0.2f, 2, 2}).gameObject().layer = 13;

    struct Case {
        int mask;
        const char* expected;
    };
    for (const Case& c : {Case{LayerMask::kEverything, "Near"}, Case{LayerMask::GetMask(13), "Far"},
                          Case{LayerMask::GetMask(0, 10), "Near"}, Case{LayerMask::GetMask(0, 1, 2), nullptr}}) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, c.mask);
        // A null `expected` stands for a miss. Stopping here on a mismatch keeps the name check
        // below from reading a hit that was never filled in.
        ASSERT_EQ(found, c.expected != nullptr) << "mask " << c.mask;
        if (c.expected) {
            EXPECT_EQ(hit.gameObject().name, c.expected) << "mask " << c.mask;
        }
    }
    // GetMask takes layer numbers and sets one bit for each: 1 + 1024 + 2048 + 8192 + 1048576 =
    // 1059841.
    EXPECT_EQ(LayerMask::GetMask(0, 10, 11, 13, 20), 1059841);
}

TEST_F(QueryTest, TriggersAreHitUnlessIgnored) {
    Box("Volume", {3, 0, 0}, {1, 2, 2}, /*trigger=*/true);
    Box("Wall", {6, 0, 0}, {0.2f, 2, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Volume");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, LayerMask::kEverything,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject().name, "Wall");

    Collider* found[4] = {};
    // The sphere's centre lies inside the trigger, which spans x = 2.5 to 3.5. The return value
    // counts the colliders written to `found`, and the wall at x = 6 is out of reach.
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.5f, found), 1);
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.5f, found, LayerMask::kEverything, QueryTriggers::Ignore), 0);
}

TEST_F(QueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Created far to near, so that creation order cannot pass for distance order.
    Box("C", {9, 0, 0}, {1, 2, 2});
    Sphere("B", {6, 0, 0}, 0.5f);
    Box("A", {3, 0, 0}, {1, 2, 2});
    // Its underside is at y = 4.5, well above the ray, so it must not appear in the list.
    Box("Aside", {6, 5, 0}, {1, 1, 1});

    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject().name, "A");
    EXPECT_EQ(hits[1].gameObject().name, "B");
    EXPECT_EQ(hits[2].gameObject().name, "C");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);

    // A and B start at 2.5 and 5.5, within the limit of 6. C starts at 8.5 and drops out.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 6.0f).size(), 2u) << "maxDistance cuts the list";
}

TEST_F(QueryTest, RayStartingInsideAConvexColliderDoesNotReportIt) {
    // The ray starts at the centre of this sphere. Its far side at x = 1 must not count as a hit
    // either, or Target would not come first.
    Sphere("Body", {0, 0, 0}, 1.0f);
    Box("Target", {5, 0, 0}, {1, 1, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Target");
}

TEST_F(QueryTest, SphereCastHitsWhatTheRayMissesByLessThanItsRadius) {
    Box("Post", {5, 0.7f, 0}, {1, 0.2f, 1});  // its underside at y = 0.6

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.8f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Post");
    // The sphere meets the post's lower edge at x = 4.5, 0.6 above its path: 4.5 - sqrt(0.8² - 0.6²).
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.64f - 0.36f), 2e-2f);
    // With a radius of 0.5 the sphere passes 0.1 below the underside at y = 0.6.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
}

TEST_F(QueryTest, SphereCastSkipsWhatItStartsInsideAndSphereCastAllReportsItAtZero) {
    Box("Self", {0, 0, 0}, {1, 1, 1});
    Box("Wall", {5, 0, 0}, {0.2f, 2, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Wall");
    // The distance is how far the sphere's centre travels, not where it touches: the wall's face
    // at 4.9 less the radius of 0.3.
    EXPECT_NEAR(hit.distance, 4.6f, 2e-2f);

    const std::vector<RaycastHit> hits = Physics::SphereCastAll({0, 0, 0}, 0.3f, {1, 0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject().name, "Self");
    // An overlap at the start has no surface point to measure to, so it is reported at distance 0
    // with the reversed cast direction as its normal. Callers of SphereCastAll must expect such
    // entries ahead of the real hits.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(hits[1].gameObject().name, "Wall");
}

TEST_F(QueryTest, OverlapSphereFillsTheBufferNearestFirstAndNeverPastIt) {
    for (int i = 0; i < 8; ++i) {
        std::string name = "S";
        name += std::to_string(i);
        // S0 is the farthest at x = 3.5 and S7 sits at the origin, so creation order is the
        // reverse of distance order. A query that kept the first five it found would fail the name
        // checks below.
        Sphere(name, {static_cast<float>(7 - i) * 0.5f, 0, 0}, 0.2f);
    }

    std::array<Collider*, 5> buffer{};
    // A marker that is only compared, never dereferenced. It sits just behind the five slots
    // handed to the query, so a sixth write would replace it.
    Collider* guard = reinterpret_cast<Collider*>(0x1);
    std::array<Collider*, 6> withGuard{};
    withGuard[5] = guard;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.0f, std::span<Collider*>(withGuard.data(), 5)), 5);
    EXPECT_EQ(withGuard[5], guard) << "wrote past the buffer";

    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.0f, buffer), 5);
    EXPECT_EQ(buffer[0]->gameObject().name, "S7");
    // All eight spheres are in range but only five fit, so the nearest five stay: S7, S6, S5, S4
    // and S3, at x = 0 to 2.
    EXPECT_EQ(buffer[4]->gameObject().name, "S3");
    // S5 is centred at x = 1 and reaches into the query sphere. S4 at x = 1.5 begins at 1.3,
    // beyond the radius of 1.1.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.1f, buffer), 3) << "touching counts, beyond does not";
    // An empty buffer is valid input and gives 0, even though eight spheres are in range.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.0f, std::span<Collider*>()), 0);
}

TEST_F(QueryTest, ShapesFollowTheirTransformsScaleIncluded) {
    BoxCollider& box = Box("Crate", {5, 0, 0}, {1, 1, 1});
    box.transform().SetLocalScale({4, 1, 1});  // now 4 wide: its face at x = 3

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);

    // Moved during the frame: the query sees it once transforms are synced.
    box.transform().SetPosition({10, 0, 0});
    // The half width is still 2 from the scale, so the face is at 10 - 2 = 8.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

    box.transform().SetPosition({20, 0, 0});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f) << "a new frame syncs by itself";
}

TEST_F(QueryTest, CapsuleLiesAlongItsDirection) {
    auto& object = engine->CreateObject("Log");
    object.transform.SetPosition({0, 0, 5});
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 4.0f;
    capsule.direction = 0;  // along X: reaches x = ±2

    // The full height of 4 includes the caps, so their centres are at x = ±1.75 and this ray at
    // 1.8 meets the rounded end. The next ray, at y = 1, would hit if the capsule stood upright.
    EXPECT_TRUE(Physics::Raycast({1.8f, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 5}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

// Small and turned shapes are met on their surface, not short of it: a sight line past a hand's
// width of cover, or a shot at a thin rail, must see the same distance from near and far.
TEST_F(QueryTest, RaysMeetBoxesSpheresAndCapsulesOnTheirSurfaceAtAnySizeAndDistance) {
    struct Case {
        const char* what;
        float size;      // box edge, sphere or capsule diameter
        float distance;  // from the ray's origin to the shape's centre
        float yaw;       // degrees about +Y
        bool onBody;     // one shape of a kinematic body's compound
        float expected;  // to the first point met
        glm::vec3 normal;
    };
    // The ray meets the turned face at 0.1 / cos 30° = 0.1155 before the centre, so the expected
    // distance is about 4.8845.
    const float slanted = 0.1f / std::cos(glm::radians(30.0f));  // from a 0.2 box's centre to its face turned by 30 degrees
    const Case cases[] = {
        {"box", 0.05f, 1.0f, 0, false, 0.975f, {0, 0, -1}},
        {"box", 0.1f, 5.0f, 0, false, 4.95f, {0, 0, -1}},
        {"box", 0.2f, 5.0f, 0, false, 4.9f, {0, 0, -1}},
        {"box", 0.4f, 20.0f, 0, false, 19.8f, {0, 0, -1}},
        {"box", 0.2f, 5.0f, 0, true, 4.9f, {0, 0, -1}},
        {"box", 0.2f, 5.0f, 30, false, 5.0f - slanted, {-0.5f, 0, -std::cos(glm::radians(30.0f))}},
        {"box", 0.2f, 5.0f, 90, true, 4.9f, {0, 0, -1}},
        {"sphere", 0.1f, 5.0f, 0, false, 4.95f, {0, 0, -1}},
        {"sphere", 0.2f, 20.0f, 0, true, 19.9f, {0, 0, -1}},
        {"capsule", 0.1f, 5.0f, 0, false, 4.95f, {0, 0, -1}},    // upright: met on its side
        {"capsule", 0.2f, 5.0f, 90, false, 4.6f, {0, 0, -1}},    // turned to lie along the ray: met on its cap
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " of " + std::to_string(c.size) + " at " + std::to_string(c.distance) +
                     ", turned " + std::to_string(c.yaw) + (c.onBody ? ", on a body" : ""));
        // Each case on a lane of its own, 10 m apart.
        const float x = 10.0f * static_cast<float>(n++);
        // Objects from earlier cases stay in the world, so the lanes are what keep each ray to its
        // own shape and let RaycastAll expect exactly one hit.
        GameObject& object = engine->CreateObject(c.what);
        object.transform.SetPosition({x, 0, c.distance});
        object.transform.SetRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        if (std::string(c.what) == "box") {
            object.AddComponent<BoxCollider>().size = glm::vec3(c.size);
        } else if (std::string(c.what) == "sphere") {
            object.AddComponent<SphereCollider>().radius = c.size / 2;
        } else {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.radius = c.size / 2;
            capsule.height = 4 * c.size;  // caps' centres 0.3 from the middle when 0.2 across
            capsule.direction = 0;        // along X; the yaw of 90 lays it along Z
            if (c.yaw == 0) capsule.direction = 1;
        }
        // The collider is already on the object when the body is added. The frame that follows
        // brings both into the world before the ray is cast.
        if (c.onBody) object.AddComponent<Rigidbody>().isKinematic = true;
        Frames(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, c.expected, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.expected, 1e-4f);
        // For unit vectors the dot product is the cosine of the angle between them, so this allows
        // a deviation of about 2.5 degrees.
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
        const std::vector<RaycastHit> all = Physics::RaycastAll({x, 0, 0}, {0, 0, 1});
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].distance, c.expected, 1e-4f) << "every hit, not just the nearest";
    }
}

TEST_F(QueryTest, MeshIsHitFromBothSidesWithItsTriangleNumber) {
    auto& object = engine->CreateObject("Ramp");
    // Two triangles: a degenerate one first, so that the number reported is the mesh's own.
    object.AddComponent<MeshCollider>(std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}, {0, 0, 5}},
                                      std::vector<int>{2, 3, 3, 0, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // The degenerate triangle 2, 3, 3 can't be hit but still counts as number 0, so the real one
    // keeps number 1 from the index list.
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, -2, 0}, {0, 1, 0}, hit));
    // The normal is turned to face the ray's origin: up when hit from above, down when hit from
    // below.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
}

TEST_F(QueryTest, DisabledAndDestroyedCollidersAreNotFound) {
    BoxCollider& box = Box("Door", {3, 0, 0}, {0.2f, 2, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));

    // No frame or sync runs between these switches and the queries, so each change must take
    // effect immediately. Destruction is checked only after a frame has run, and `box` must not be
    // used after that.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    box.gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    Destroy(box.gameObject());
    Frames(1);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

TEST_F(QueryTest, TapReachesOnlyTheNearestObjectHit) {
    ContactRecorder& near = Recorder(Box("Head", {0, 0, 3}, {0.5f, 0.5f, 0.5f}));
    ContactRecorder& far = Recorder(Box("Body", {0, 0, 6}, {1, 1, 1}));

    // Both boxes lie on this ray, with front faces at z = 2.75 and 5.5. Only the first gets OnTap,
    // and its collider is returned; a tap that meets nothing returns null.
    Collider* tapped = Physics::Tap({0, 0, 0}, {0, 0, 1});
    ASSERT_NE(tapped, nullptr);
    EXPECT_EQ(tapped->gameObject().name, "Head");
    EXPECT_EQ(near.Count("tap"), 1);
    EXPECT_EQ(far.Count("tap"), 0);
    EXPECT_EQ(Physics::Tap({0, 5, 0}, {0, 0, 1}), nullptr);
}

TEST_F(QueryTest, DebugLinesOutlineEveryCollider) {
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    const std::vector<DebugLine> one = world.DebugLines();
    EXPECT_EQ(one.size(), 12u);
    // A box is drawn as its 12 edges, each 1 long for a unit cube. The sphere's line count is left
    // open, only that a trigger adds some.
    for (const DebugLine& line : one) EXPECT_NEAR(glm::length(line.to - line.from), 1.0f, 1e-4f);
    Sphere("Ball", {3, 0, 0}, 0.5f, /*trigger=*/true);
    EXPECT_GT(world.DebugLines().size(), one.size());
}

TEST(PhysicsWithoutWorld, CollidersWarnQueriesFindNothingAndALateWorldAdoptsThem) {
    // Keeps the expected warnings out of the test output. The checks below are all EXPECT, which
    // carry on after a failure; a failed ASSERT would return early and leave the echo off.
    Log::SetEcho(false);
    LogCapture log;
    {
        Engine engine;
        auto& box = engine.CreateObject("Crate").AddComponent<BoxCollider>();
        box.transform().SetPosition({3, 0, 0});
        EXPECT_EQ(log.Count(LogLevel::Warning, "'Crate': the engine has no PhysicsWorld"), 1);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
        // Two queries were made, yet the warning must appear only once.
        EXPECT_EQ(log.Count(LogLevel::Warning, "queries find nothing"), 1);

        engine.AddSystem<PhysicsWorld>();
        // The collider was created before the world, and no frame has run since the world was
        // added, so adding it must take in the colliders already there.
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hh::test
