/*
 * Checks a camera's projection from world points to the viewport and screen, and back again
 * through a screen ray. The parameterised tests run once for each pose in a table and place their
 * points by the camera's own forward, right and up vectors, so the same expected numbers hold
 * however the camera is turned. The plain tests after them use fixed cameras to cover a partial
 * viewport and the choice of main camera.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "support/EngineFixture.h"
#include "RenderFixture.h"
#include "platform/render/Camera.h"

namespace hh {
namespace {

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
};

// Angles are in degrees. The last pose turns and rolls together, so the camera's up is no longer
// the world's.
const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"turned right", {3, 1, -2}, {0, 90, 0}},
    {"turned round", {0, 2, 5}, {0, 180, 0}},
    {"looking down", {1, 4, 1}, {60, 0, 0}},
    {"rolled", {0, 0, 0}, {0, 30, 45}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const Pose& pose, std::ostream* out) { *out << pose.name; }

class CameraMathTest : public test::EngineFixture, public ::testing::WithParamInterface<Pose> {
protected:
    // Initialised after the base fixture, whose engine it needs, and before `pose`, which refers
    // into it.
    Camera& camera = test::AddCamera(*engine, GetParam().position, GetParam().euler);
    const Transform& pose = camera.transform();
    static constexpr float kAspect = 16.0f / 9.0f;
};

TEST_P(CameraMathTest, APointStraightAheadLandsInTheMiddle) {
    const glm::vec3 v = camera.WorldToViewportPoint(pose.Position() + pose.Forward() * 5.0f, kAspect);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 5.0f, 1e-4f);
}

TEST_P(CameraMathTest, TheCamerasRightIsOnTheRightAndItsUpIsUp) {
    const glm::vec3 ahead = pose.Position() + pose.Forward() * 5.0f;
    const glm::vec3 right = camera.WorldToViewportPoint(ahead + pose.Right(), kAspect);
    // One unit aside at distance 5 shifts x by 0.1 / (tan(fov / 2) * 16/9), so 0.55 is passed at
    // any field of view below about 96 degrees.
    EXPECT_GT(right.x, 0.55f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    const glm::vec3 up = camera.WorldToViewportPoint(ahead + pose.Up(), kAspect);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.55f);
}

TEST_P(CameraMathTest, APointBehindHasANegativeDistance) {
    EXPECT_LT(camera.WorldToViewportPoint(pose.Position() - pose.Forward() * 2.0f, kAspect).z, 0.0f);
}

TEST_P(CameraMathTest, TheEdgeOfTheFieldOfViewIsTheEdgeOfThePicture) {
    camera.fieldOfView = 50.0f;
    const float distance = 4.0f;
    // Half of 50 degrees: 4 * tan 25 is about 1.865 up, and 16/9 of that, about 3.316, to the
    // side.
    const float halfHeight = distance * std::tan(glm::radians(25.0f));
    const glm::vec3 ahead = pose.Position() + pose.Forward() * distance;
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead + pose.Up() * halfHeight, kAspect).y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead + pose.Right() * halfHeight * kAspect, kAspect).x, 1.0f, 1e-4f);
}

// On an upright screen the field of view runs across: the picture's sides are where a landscape
// one's top and bottom would be.
TEST_P(CameraMathTest, OnAnUprightScreenTheFieldOfViewIsFromSideToSide) {
    camera.fieldOfView = 50.0f;
    const float aspect = 9.0f / 16.0f;
    const float distance = 4.0f;
    const float halfWidth = distance * std::tan(glm::radians(25.0f));
    const glm::vec3 ahead = pose.Position() + pose.Forward() * distance;
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead + pose.Right() * halfWidth, aspect).x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead + pose.Up() * (halfWidth / aspect), aspect).y, 1.0f, 1e-4f);
    // The same camera with a wide aspect measures its angle vertically again, so the choice
    // follows the aspect passed to each call.
    EXPECT_NEAR(camera.WorldToViewportPoint(ahead + pose.Up() * halfWidth, kAspect).y, 1.0f, 1e-4f) << "landscape as before";
}

TEST_P(CameraMathTest, ARayThroughAScreenPointLeadsBackToThatPoint) {
    const glm::vec2 screen{1280, 720};
    const ScreenRay centre = camera.ScreenPointToRay(screen * 0.5f, screen);
    EXPECT_NEAR(glm::length(centre.direction - pose.Forward()), 0.0f, 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(glm::dot(centre.origin - pose.Position(), pose.Forward()), camera.nearClipPlane, 1e-4f);
    for (const glm::vec2 point : {glm::vec2(100, 600), glm::vec2(1200, 50), glm::vec2(640, 700)}) {
        const ScreenRay ray = camera.ScreenPointToRay(point, screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 back = camera.WorldToScreenPoint(ray.At(7.0f), screen);
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
    }
    // A left-right mirror in both conversions would cancel out in the round trip above; this
    // catches it.
    EXPECT_GT(glm::dot(camera.ScreenPointToRay({1200, 360}, screen).direction, pose.Right()), 0.1f);
}

// Test names allow only letters, digits and underscores and must be unique, so "turned right"
// becomes "turned_right".
INSTANTIATE_TEST_SUITE_P(Poses, CameraMathTest, ::testing::ValuesIn(kPoses), [](const auto& testCase) {
    std::string name = testCase.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

class CameraTest : public test::EngineFixture {};

TEST_F(CameraTest, ScreenPointsCountWithinTheCamerasOwnRectangle) {
    Camera& camera = test::AddCamera(*engine, {0, 0, 0});
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
    const glm::vec2 screen{800, 600};
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 0, 5}, screen);
    // The rectangle spans x 400 to 800, so its middle is 400 + 0.5 * 400 = 600.
    EXPECT_NEAR(ahead.x, 600.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 300.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.AspectFor(screen), 400.0f / 600.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneAndSwitchedOffCamerasDropOut) {
    Camera& untagged = test::AddCamera(*engine, {0, 0, 0});
    // Added first, so a lookup that ignored tags and took the first camera would fail here.
    untagged.gameObject().tag = "Untagged";
    Camera& main = test::AddCamera(*engine, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(Camera::AllEnabled().size(), 2u);

    main.gameObject().SetActive(false);
    // The untagged camera is still enabled, yet it does not stand in as main.
    EXPECT_EQ(Camera::Main(), nullptr);
    untagged.SetEnabled(false);
    EXPECT_TRUE(Camera::AllEnabled().empty());
    main.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &main);
}

}  // namespace
}  // namespace hh
