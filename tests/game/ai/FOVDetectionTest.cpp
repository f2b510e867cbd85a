// The zombies' eyes: the sphere, the cone judged on the flattened direction against the eye's
// full facing, the line of sight, and the paired zombie's catch.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "tests/game/ai/ZombieFixture.h"

namespace hh::test {
namespace {

class FOVDetectionTest : public ZombieFixture {
protected:
    FOVDetectionTest() {
        eye = &engine->CreateObject("EyeProbe").transform;
        eye->SetPosition({0, 1.5f, 0});
    }
    // The player's centre `distance` ahead of the eye, `yaw` degrees to the right, `rise` metres up.
    void PlayerAt(float distance, float yaw, float rise = 0.0f) {
        const float r = glm::radians(yaw);
        player->transform.SetPosition({distance * std::sin(r), 1.5f + rise, distance * std::cos(r)});
    }
    bool Sees(float maxAngle = 45.0f, float maxRadius = 10.0f) {
        Physics::SyncTransforms();
        return FOVDetection::inFOV(*eye, player->transform, maxAngle, maxRadius);
    }
    Transform* eye = nullptr;
};

TEST_F(FOVDetectionTest, TheConeHoldsItsEdgeAndNoMore) {
    struct Case {
        float yaw;
        bool seen;
    };
    for (const Case c : {Case{0.0f, true}, Case{30.0f, true}, Case{45.0f, true}, Case{-45.0f, true},
                         Case{45.2f, false}, Case{-45.2f, false}, Case{120.0f, false}, Case{180.0f, false}}) {
        PlayerAt(5.0f, c.yaw);
        EXPECT_EQ(Sees(), c.seen) << "player " << c.yaw << " degrees off the facing";
    }
}

TEST_F(FOVDetectionTest, HeightIsJudgedByTheFlatDirectionAgainstTheFullFacing) {
    struct Case {
        float pitch;  // the eye's, positive looks down
        float rise;   // the player's centre above the eye
        bool seen;
    };
    for (const Case c : {
             Case{0.0f, 3.0f, true},     // well above a level eye: the flat direction is dead ahead
             Case{0.0f, -1.2f, true},    // below it, the same
             Case{-30.0f, 3.0f, false},  // tilted up towards that player, the eye is 30 degrees off the flat line
             Case{-30.0f, 0.0f, false},  // and loses a player straight ahead on the level
             Case{-15.0f, 0.0f, true},
             Case{15.0f, -1.2f, true},
             Case{25.0f, -1.2f, false},
         }) {
        eye->SetEulerAngles({c.pitch, 0, 0});
        PlayerAt(5.0f, 0.0f, c.rise);
        EXPECT_EQ(Sees(20.0f), c.seen) << "eye pitch " << c.pitch << ", player " << c.rise << " m up";
    }
}

TEST_F(FOVDetectionTest, OnlyTheTargetsOwnColliderInReachCounts) {
    PlayerAt(10.3f, 0.0f);  // the capsule's near side 9.9 m away: it reaches into the sphere
    EXPECT_TRUE(Sees());
    PlayerAt(10.5f, 0.0f);
    EXPECT_FALSE(Sees()) << "a collider that does not reach into the sphere";

    // The head on a child is in reach, but the player's own capsule is not.
    PlayerAt(6.0f, 0.0f);
    player->transform.Find("Head")->SetLocalPosition({0, 0, -3.0f});
    player->GetComponent<CharacterMover>()->SetEnabled(false);
    EXPECT_FALSE(Sees()) << "a collider on a child of the target";
}

TEST_F(FOVDetectionTest, SomethingInTheWayHidesThePlayer) {
    PlayerAt(6.0f, 0.0f);
    GameObject& crate = engine->CreateObject("Crate");
    crate.transform.SetPosition({0, 1.5f, 3.0f});
    auto& box = crate.AddComponent<BoxCollider>();
    box.size = {1, 1, 1};
    EXPECT_FALSE(Sees());
    box.isTrigger = true;
    EXPECT_TRUE(Sees()) << "a trigger volume (a doorway's, the kid's) is no obstacle to sight";
    box.isTrigger = false;
    crate.transform.SetPosition({2.0f, 1.5f, 3.0f});
    EXPECT_TRUE(Sees());
}

TEST_F(FOVDetectionTest, OnlyTheFirstThousandCollidersAreLookedAt) {
    PlayerAt(8.0f, 0.0f);
    // Small balls nearer the eye than the player, off the line of sight.
    const auto balls = [&](int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& ball = engine->CreateObject("Ball");
            ball.transform.SetPosition({-3.0f - 0.01f * float(i % 100), 0.2f + 0.05f * float(i / 100), -1.0f});
            ball.AddComponent<SphereCollider>().radius = 0.01f;
        }
    };
    balls(998);  // with the floor and the player's head: the player is the thousandth
    EXPECT_TRUE(Sees());
    balls(1);
    EXPECT_FALSE(Sees()) << "the player is the 1001st collider found";
}

TEST_F(FOVDetectionTest, TheEyeSeesOnlyWhileItsZombieHasNotCaughtThePlayer) {
    ZombieHandlerScript& zombie = Walker({0, 0, 0}, 0.0f, true);
    FOVDetection& detector = *zombie.GetComponent<FOVDetection>();
    PlacePlayer({0, 0, 6});
    Frames(1);
    EXPECT_TRUE(detector.isInFov);
    for (int frame = 0; frame < 5; ++frame) {
        zombie.over = true;
        Frames(1);
        EXPECT_FALSE(detector.isInFov) << "frame " << frame << " after the catch";
    }
}

TEST_F(FOVDetectionTest, AnEyeWithoutItsKindOfZombieSeesNothing) {
    // A detector of the second kind with only a zombie of the first kind in the scene.
    ZombieHandlerScript& zombie = Walker({0, 0, 0}, 0.0f, true);
    GameObject& lone = engine->CreateObject("LoneEye");
    auto& detector = lone.AddComponent<FOVDetection1>();
    detector.player = player->transform;
    detector.maxAngle = 45.0f;
    detector.maxRadius = 10.0f;
    detector.raycastPoint = zombie.transform().Find("Eye");
    PlacePlayer({0, 0, 6});
    Frames(2);
    EXPECT_FALSE(ZombieHandlerScript1::instance);
    EXPECT_FALSE(detector.isInFov);
    EXPECT_TRUE(zombie.GetComponent<FOVDetection>()->isInFov) << "the same view through the paired eye";
}

TEST_F(FOVDetectionTest, DebugShapesDrawTheConeAndTheSightLine) {
    ZombieHandlerScript& zombie = Walker({0, 0, 0}, 0.0f, true);
    FOVDetection& detector = *zombie.GetComponent<FOVDetection>();
    PlacePlayer({0, 0, 6});
    Frames(1);
    const auto count = [](const std::vector<LineSegment>& lines, glm::vec3 colour) {
        int n = 0;
        for (const LineSegment& line : lines) n += line.colour == colour ? 1 : 0;
        return n;
    };
    std::vector<LineSegment> lines = detector.DebugShapes();
    EXPECT_EQ(count(lines, {0, 0, 1}), 2) << "the cone's two edges";
    EXPECT_EQ(count(lines, {0, 1, 0}), 1) << "the sight line, green while seen";
    EXPECT_EQ(count(lines, {0, 0, 0}), 1) << "the facing";
    for (const LineSegment& line : lines)
        if (line.colour == glm::vec3(0, 0, 1)) {
            const glm::vec3 edge = line.to - line.from;
            EXPECT_NEAR(glm::length(edge), 10.0f, 1e-3f);
            EXPECT_NEAR(glm::degrees(std::acos(edge.z / glm::length(edge))), 45.0f, 0.01f);
        }
    zombie.SetEnabled(false);  // it would turn to the player it saw last frame
    PlacePlayer({0, 0, -6});
    Frames(1);
    lines = detector.DebugShapes();
    EXPECT_FALSE(detector.isInFov);
    EXPECT_EQ(count(lines, {1, 0, 0}), 1) << "red once out of view";
}

}  // namespace
}  // namespace hh::test
