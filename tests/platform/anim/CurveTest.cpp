/*
 * Checks how keyed curves are sampled and how playing time is folded into a clip. The vector keys
 * and sample times give results that are exact in floating point, so plain equality is enough
 * there. Rotations and wrap modes are table-driven: a struct carries one case and a suite
 * instantiation feeds the table to the test body. Rotations are compared by angle, not by
 * component, because q and -q are the same rotation.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Curve.h"
#include "platform/anim/WrapMode.h"

namespace hh::test {
namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

TEST(CurveTest, VectorsBlendStraightAndHoldBeyondTheirKeys) {
    VectorCurve curve;
    curve.Add(1.0f, {2, 0, 0});
    curve.Add(0.5f, {0, 0, 0});  // out of order: sorted in
    curve.Add(2.0f, {2, 4, 0});
    EXPECT_EQ(curve.Sample(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(curve.Sample(0.75f), glm::vec3(1, 0, 0));
    EXPECT_EQ(curve.Sample(1.5f), glm::vec3(2, 2, 0));
    EXPECT_EQ(curve.Sample(9.0f), glm::vec3(2, 4, 0));
    curve.Add(2.0f, {0, 0, 0});  // replaces
    EXPECT_EQ(curve.Keys().size(), 3u);
}

struct ArcCase {
    const char* name;
    glm::quat from;
    glm::quat to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ArcCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const ArcCase& c, std::ostream* out) { *out << c.name; }

class RotationCurveTest : public ::testing::TestWithParam<ArcCase> {};

// Even angular speed along the shorter arc, whatever sign the keys were written with.
TEST_P(RotationCurveTest, FollowsTheShorterArcAtAnEvenSpeed) {
    const ArcCase& c = GetParam();
    RotationCurve curve;
    curve.Add(0.0f, c.from);
    curve.Add(1.0f, c.to);
    // The angle of a quaternion runs up to a full turn, so a result over pi is folded back. From
    // Yaw(30) to -Yaw(80) gives 310 degrees, folded to 50; from Yaw(0) to Yaw(300) gives 300,
    // folded to 60.
    const float whole = glm::angle(glm::normalize(glm::inverse(c.from) * c.to));
    const float shorter = whole > glm::pi<float>() ? glm::two_pi<float>() - whole : whole;
    for (const float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const glm::quat q = curve.Sample(t);
        // A plain component blend would fail here: half way through the quarter turn its length is
        // cos(22.5 degrees), about 0.92.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << c.name << " at " << t;
        const float travelled = glm::angle(glm::normalize(glm::inverse(c.from) * q));
        const float along = travelled > glm::pi<float>() ? glm::two_pi<float>() - travelled : travelled;
        EXPECT_NEAR(along, shorter * t, 2e-3f) << c.name << " at " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Arcs, RotationCurveTest,
                         ::testing::Values(ArcCase{"a quarter turn", Yaw(0), Yaw(90)},
                                           ArcCase{"nearly a half turn", Yaw(0), Yaw(179)},
                                           ArcCase{"a tiny step", Yaw(10), Yaw(10.2f)},
                                           ArcCase{"the same rotation written negated", Yaw(30), -Yaw(80)},
                                           ArcCase{"the long way written", Yaw(0), Yaw(300)}));

struct WrapTimeCase {
    WrapMode mode;
    float time;
    float wrapped;
};

void PrintTo(const WrapTimeCase& c, std::ostream* out) {
    *out << WrapModeName(c.mode) << " at " << c.time;
}

class WrappedTimeTest : public ::testing::TestWithParam<WrapTimeCase> {};

TEST_P(WrappedTimeTest, MapsPlayingTimeIntoATwoSecondClip) {
    EXPECT_FLOAT_EQ(WrappedTime(GetParam().time, 2.0f, GetParam().mode), GetParam().wrapped);
}

// Loop sends the clip's end to its start and brings negative time in from the end: -0.5 + 2 = 1.5.
// PingPong repeats every 4 s and runs backwards in the second half: 2.5 gives 4 - 2.5 = 1.5, and
// 4.5 gives 0.5.
INSTANTIATE_TEST_SUITE_P(EachMode, WrappedTimeTest,
                         ::testing::Values(WrapTimeCase{WrapMode::Once, 2.0f, 2.0f}, WrapTimeCase{WrapMode::Once, 3.0f, 2.0f},
                                           WrapTimeCase{WrapMode::Loop, 2.0f, 0.0f}, WrapTimeCase{WrapMode::Loop, 5.5f, 1.5f},
                                           WrapTimeCase{WrapMode::Loop, -0.5f, 1.5f},
                                           WrapTimeCase{WrapMode::PingPong, 2.0f, 2.0f},
                                           WrapTimeCase{WrapMode::PingPong, 2.5f, 1.5f},
                                           WrapTimeCase{WrapMode::PingPong, 4.5f, 0.5f},
                                           WrapTimeCase{WrapMode::ClampForever, 2.0f, 2.0f},
                                           WrapTimeCase{WrapMode::ClampForever, 60.0f, 2.0f}));

}  // namespace
}  // namespace hh::test
