/*
 * Checks how repeated runs behave: restarting from the start value, going back and forth, and
 * looping until killed. The tests compare scale values, step and completion counts and times on
 * the engine's clock, where a run of 0.25 s takes 15 frames.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "TweenFixture.h"

namespace hh::test {
namespace {

using TweenLoopTest = TweenFixture;

TEST_F(TweenLoopTest, RestartRunsTheCountFromTheStartValueEachTime) {
    const struct {
        int count, runs;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}};
    // A count of 0 still plays one run, just as 1 does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Transform& t = NewTransform("counter", 0.0f);
        std::vector<float> scaleAtStep;
        int completions = 0;
        double completedAt = -1.0;
        const double started = Now();
        ScaleTo(t, 1.0f, 0.25f)
            .SetEase(Ease::OutBounce)
            .SetLoops(c.count)
            .OnStepComplete([&] { scaleAtStep.push_back(Scale(t)); })
            .OnComplete([&] {
                ++completions;
                completedAt = Now();
            });

        // Every run pops from 0: one frame into a run the scale is small again.
        int pops = 0;
        float previous = Scale(t);
        // One run longer than needed, so an extra restart or a second completion would show. It
        // also lets the tween finish before the locals its callbacks refer to go away.
        for (int frame = 0; frame < 15 * (c.runs + 1); ++frame) {
            Frames(1);
            // A restart is a drop from exactly 1 to nearly 0 within one frame. One frame in,
            // OutBounce stands at 7.5625 / 15² = 0.034, below the limit of 0.1. Three runs give
            // two such drops.
            if (previous == 1.0f && Scale(t) < 0.1f) ++pops;
            previous = Scale(t);
        }
        EXPECT_EQ(scaleAtStep, std::vector<float>(static_cast<std::size_t>(c.runs), 1.0f));
        EXPECT_EQ(pops, c.runs - 1);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(completedAt - started, 0.25 * c.runs, 1e-9);
        EXPECT_EQ(Scale(t), 1.0f);
    }
}

TEST_F(TweenLoopTest, MinusOneLoopsUntilKilled) {
    int steps = 0;
    int completions = 0;
    box.SetLocalScale(glm::vec3(0.0f));
    Tween pulse = ScaleTo(box, 1.0f, 0.25f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    // 10 s at 0.25 s a run makes 40 steps, the last one right at the end.
    GameSeconds(10.0);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(completions, 0);
    pulse.Kill();
    GameSeconds(1.0);
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenLoopTest, YoyoGoesBackAndForth) {
    // The main menu's play button: down to 0.95 and back up, for ever.
    ScaleTo(box, 0.95f, 0.75f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    const struct {
        double at;
        float scale;
    } samples[] = {{0.25, 1.0f - 0.05f / 3}, {0.75, 0.95f}, {1.0, 0.95f + 0.05f / 3},
                   {1.5, 1.0f},              {1.75, 1.0f - 0.05f / 3}, {2.25, 0.95f}};
    for (const auto& s : samples) {
        // The samples are absolute times, so each pass advances only by what is left to the next.
        // At 0.25 s a third of the way down is done; at 1.0 s a third of the way back up.
        GameSeconds(s.at - Now());
        EXPECT_NEAR(Scale(box), s.scale, 1e-5f) << "at " << s.at;
    }
}

TEST_F(TweenLoopTest, YoyoPlaysTheCurveBackwardsAndAnEvenCountEndsAtTheStart) {
    box.SetLocalScale(glm::vec3(0.0f));
    bool completed = false;
    ScaleTo(box, 1.0f, 0.25f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo).OnComplete([&] { completed = true; });
    GameSeconds(0.05);
    const float forward = Scale(box);
    GameSeconds(0.4);  // 0.05 s before the end of the way back
    // At 0.05 s OutQuad gives 1 - 0.8² = 0.36, and the same is due 0.05 s before the end. Easing
    // the way back afresh would give 1 - 0.96 = 0.04 instead.
    EXPECT_NEAR(Scale(box), forward, 1e-5f) << "the way back mirrors the way out in time";
    GameSeconds(0.05);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Scale(box), 0.0f);
}

}  // namespace
}  // namespace hh::test
