/*
 * Checks the rotation convention, parenting, look-at and input checks of Transform. The axes are x
 * right, y up and z forward, with angles in degrees, and the expected vectors are worked out by
 * hand from that. Comparisons use a small tolerance because the results pass through float
 * rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, EulerAnglesFollowYawRightPitchDown) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // Yaw 90 turns forward to +x, pitch 90 tips it down to -y, and roll 90 leaves it alone but
    // leans up over to -x.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    Transform& t = engine->CreateObject("t").transform;
    for (const Case& c : cases) {
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward);
        ExpectNear(t.Up(), c.up);
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripIntoZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 270, 5}, {45, -90, 0}, {80, 359, 179}};
    Transform& t = engine->CreateObject("t").transform;
    for (const glm::vec3& e : cases) {
        t.SetEulerAngles(e);
        const glm::vec3 back = t.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles read back may differ from those set, so the rotations are compared instead. A
        // quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        const glm::quat a = EulerToQuat(e), b = EulerToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Transform& parent = engine->CreateObject("parent").transform;
    Transform& child = engine->CreateObject("child").transform;
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetPosition({10, 0, 5});
    child.SetParent(&parent, true);
    ExpectNear(child.Position(), {10, 0, 5});
    // The world offset is (0, 0, 5). Under yaw 90 the parent's local x points along world -z, so
    // the offset is -5 on local x, and the scale of 2 halves it to -2.5.
    ExpectNear(child.LocalPosition(), {-2.5f, 0, 0});

    parent.Rotate({0, 90, 0});
    // At yaw 180 local x points along world -x: -2.5 times 2, turned round, is +5, and 10 + 5 =
    // 15.
    ExpectNear(child.Position(), {15, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {10, 0, -2});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Directions ignore scale and position; vectors, on the next line, ignore position but are
    // scaled by 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {0, 0, -1});
    ExpectNear(parent.TransformVector({0, 0, 1}), {0, 0, -2});

    // With false the local pose is kept instead, so the old local position becomes the world
    // position.
    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), {-2.5f, 0, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = engine->CreateObject("t").transform;
    t.SetPosition({1, 1, 1});
    t.LookAt(glm::vec3(1, 1, 11));
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(glm::vec3(4, 5, 1));
    // The offset (3, 4, 0) has length 5, so forward is (0.6, 0.8, 0).
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(3, 4, 0)));
    t.LookAt(glm::vec3(1, 10, 1));  // straight up: still a valid rotation
    ExpectNear(t.Forward(), {0, 1, 0});
}

TEST_F(TransformTest, RejectsCyclesAndNotANumber) {
    Transform& a = engine->CreateObject("a").transform;
    Transform& b = engine->CreateObject("b").transform;
    b.SetParent(&a);
    // The second link would close a loop, so it is refused and the first stays in force.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    a.SetPosition({1, 2, 3});
    // One bad component rejects the whole position, so y and z keep their values too.
    a.SetPosition({std::nanf(""), 0, 0});
    ExpectNear(a.Position(), {1, 2, 3});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'a'"));
    EXPECT_EQ(a.Find("b"), &b);
}

}  // namespace
}  // namespace hh::test
