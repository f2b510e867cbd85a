/*
 * Runs tweens on rotation, fill amount, position and plain values, and checks the path they take
 * as well as where they land. Headings are compared as distances on a circle, so crossing 0 does
 * not matter. End values are mostly compared exactly, halfway values with a small tolerance.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "TweenFixture.h"

namespace hh::test {
namespace {

using TweenTargetsTest = TweenFixture;

// The distance between two headings, the short way round.
float YawApart(float a, float b) {
    // For 350 and 10 the plain difference is 340, and the smaller of 340 and 20 is 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_F(TweenTargetsTest, RotateToTurnsTheShortestWay) {
    const struct {
        float from, to, halfway;
    } cases[] = {{350.0f, 10.0f, 0.0f}, {10.0f, 350.0f, 0.0f}, {0.0f, 90.0f, 45.0f}, {190.0f, 170.0f, 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        Transform& door = NewTransform("door");
        door.SetLocalEulerAngles({0.0f, c.from, 0.0f});
        RotateTo(door, {0.0f, c.to, 0.0f}, 1.0f).SetEase(Ease::Linear);
        const float span = YawApart(c.from, c.to);
        for (int frame = 1; frame <= 60; ++frame) {
            Frames(1);
            const float yaw = door.LocalEulerAngles().y;
            // On the short arc the distances to both ends add up to the span; off it the sum is
            // larger. From 350 to 10 the span is 20: heading 0 gives 10 + 10, while 180, on the
            // long way, gives 170 + 170.
            ASSERT_LE(YawApart(yaw, c.from) + YawApart(yaw, c.to), span + 0.01f) << "off the short arc at frame " << frame;
            if (frame == 30) {
                EXPECT_LT(YawApart(yaw, c.halfway), 0.01f);
            }
        }
        // A second object set directly to the target angles supplies the rotation to compare with,
        // bit for bit.
        Transform& placed = NewTransform("placed");
        placed.SetLocalEulerAngles({0.0f, c.to, 0.0f});
        EXPECT_EQ(door.LocalRotation(), placed.LocalRotation()) << "lands exactly where setting the angles would";
    }
}

TEST_F(TweenTargetsTest, RotateToReachesFullEulerAnglesFromAnyStart) {
    box.SetLocalEulerAngles({30.0f, 200.0f, -15.0f});
    const glm::vec3 open{0.0f, -100.0f, 0.0f};
    RotateTo(box, open, 1.5f);
    GameSeconds(1.5);
    const glm::quat expected = EulerToQuat(open);
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or
    // -1.
    EXPECT_NEAR(std::fabs(glm::dot(box.LocalRotation(), expected)), 1.0f, 1e-6f);
}

TEST_F(TweenTargetsTest, FillStaysWithinZeroAndOne) {
    Image& image = engine->CreateObject("button").AddComponent<Image>();
    image.SetFillAmount(0.0f);
    FillTo(image, 1.7f, 1.0f).SetEase(Ease::Linear);
    GameSeconds(0.5);
    // With the end limited to 1 before the tween runs, half way is 0.5. Limiting only the
    // resulting fill would give 0.85 here.
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-5f) << "an end past 1 counts as 1";
    GameSeconds(0.5);
    EXPECT_EQ(image.FillAmount(), 1.0f);

    FillTo(image, -3.0f, 0.25f);
    GameSeconds(0.25);
    EXPECT_EQ(image.FillAmount(), 0.0f);

    // A back curve overshoots both ends of its way; the fill never does.
    FillTo(image, 1.0f, 0.5f).SetEase(Ease::InOutBack).SetLoops(2, LoopType::Yoyo);
    // Each starts at the opposite limit, so the checks below hold only if the fill really reaches
    // both 0 and 1. The 60 frames cover both half-second runs.
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        lowest = std::min(lowest, image.FillAmount());
        highest = std::max(highest, image.FillAmount());
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
}

TEST_F(TweenTargetsTest, MoveAndValueTweensLandOnTheirEnds) {
    box.SetLocalPosition({1.0f, 2.0f, 3.0f});
    MoveTo(box, {-1.0f, 0.5f, 7.0f}, 0.5f).SetEase(Ease::InOutCubic);
    std::vector<float> values;
    Tweens::Value(10.0f, 20.0f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    GameSeconds(0.25);
    EXPECT_NEAR(values.back(), 15.0f, 1e-4f);
    GameSeconds(0.25);
    EXPECT_EQ(box.LocalPosition(), glm::vec3(-1.0f, 0.5f, 7.0f));
    EXPECT_EQ(values.back(), 20.0f);
    // 0.5 s is 30 frames. The last of them delivers the end value itself, with no extra call after
    // it.
    EXPECT_EQ(values.size(), 30u) << "one value per frame";
}

}  // namespace
}  // namespace hh::test
