/*
 * Pins the easing functions to known values, exact end points and their names. Points worked out
 * by hand and the tweeny library serve as independent references for the bounce curve. Two of the
 * tests loop over one shared list of curves, so a curve missing from that list escapes them.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include "platform/tween/Ease.h"

namespace hh {
namespace {

// Kept by hand: a new Ease value has to be added here to be covered by the end point and name
// tests.
constexpr Ease kEveryEase[] = {
    Ease::Default,   Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,
    Ease::InOutSine, Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseTest, OutBounceFollowsPennersCurveAsTweenyDrawsIt) {
    // One point on each of the four arcs, worked out by hand from 7.5625 t² and its shifted copies.
    const struct {
        float t, expected;
    } cases[] = {{0.2f, 0.3025f}, {0.5f, 0.765625f}, {0.8f, 0.94f}, {0.95f, 0.98453125f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ApplyEase(Ease::OutBounce, c.t), c.expected, 1e-5f) << "t = " << c.t;
        // The comparison with tweeny is tighter than the one with the hand-worked numbers, 1e-6
        // against 1e-5.
        EXPECT_NEAR(ApplyEase(Ease::OutBounce, c.t), tweeny::easing::bounceOut.run(c.t, 0.0f, 1.0f), 1e-6f) << "t = " << c.t;
    }
}

// The In and InOut values follow from the Out curve. OutBounce(0.5) is 0.765625, so InBounce(0.5)
// is 1 - 0.765625 = 0.234375. InOutBounce halves each part: 0.234375 / 2 = 0.1171875 at 0.25, and
// 0.5 + 0.765625 / 2 = 0.8828125 at 0.75.
TEST(EaseTest, NamedCurvesAtKnownPoints) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},  // the library default is OutQuad
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots: a back curve passes its end
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << ToString(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAndEndsExactly) {
    for (Ease ease : kEveryEase) {
        // Compared without tolerance, because the tween tests expect a finished tween to sit on
        // its end value exactly.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << ToString(ease);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << ToString(ease);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << ToString(ease) << " past the end stays at the end";
    }
}

TEST(EaseTest, NamesRoundTripAndIgnoreCase) {
    for (Ease ease : kEveryEase) EXPECT_EQ(EaseFromName(ToString(ease)), ease) << ToString(ease);

    // Only a whole name matches, in any case. A part of one, a name with a letter too many and an
    // empty one give nullopt, not the default curve.
    const struct {
        const char* name;
        std::optional<Ease> expected;
    } cases[] = {
        {"linear", Ease::Linear},       {"outBounce", Ease::OutBounce}, {"OUTBOUNCE", Ease::OutBounce},
        {"inoutbounce", Ease::InOutBounce}, {"OutBack", Ease::OutBack}, {"default", Ease::Default},
        {"bounce", std::nullopt},       {"outBounces", std::nullopt},   {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EaseFromName(c.name), c.expected) << '"' << c.name << '"';
}

}  // namespace
}  // namespace hh
