/*
 * Covers the ways a tween can end early: through its handle, by target, all at once, from inside a
 * callback, or because its target was destroyed. Each test starts tweens, advances the headless
 * engine's clock part of the way, ends them, and then runs on to show that values and callback
 * counts no longer change.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "TweenFixture.h"

namespace hh::test {
namespace {

using TweenKillTest = TweenFixture;

// Half of a linear one-second run from 1 to 2 gives 1.5. A plain kill leaves it there; a
// completing kill jumps to 2 and reports one completion, skipping the loops still to come. Neither
// counts as a finished step.
TEST_F(TweenKillTest, KillLeavesTheValueOrCompletesOnRequest) {
    const struct {
        bool complete;
        float scaleAfter;
        int completions;
    } cases[] = {{false, 1.5f, 0}, {true, 2.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete);
        Transform& t = NewTransform("t", 1.0f);
        int steps = 0, completions = 0;
        Tween tween = ScaleTo(t, 2.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(3)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
        GameSeconds(0.5);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_NEAR(Scale(t), c.scaleAfter, 1e-5f);
        EXPECT_EQ(completions, c.completions);
        // Long enough for all three loops, had the tween survived.
        GameSeconds(3.0);
        EXPECT_NEAR(Scale(t), c.scaleAfter, 1e-5f) << "a killed tween stays put";
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(steps, 0);
        tween.Kill(true);
        EXPECT_EQ(completions, c.completions) << "killing twice does nothing";
    }
}

TEST_F(TweenKillTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& other = NewTransform("other", 1.0f);
    int completions = 0;
    ScaleTo(box, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    RotateTo(box, {0.0f, 90.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween untouched = ScaleTo(other, 2.0f, 1.0f);
    GameSeconds(0.5);
    const glm::vec3 scale = box.LocalScale();
    const glm::quat rotation = box.LocalRotation();

    // Both the scale and the rotation tween of the box are counted; the second call finds none
    // left.
    EXPECT_EQ(Tweens::Kill(box), 2);
    EXPECT_EQ(Tweens::Kill(box), 0);
    GameSeconds(1.0);
    EXPECT_EQ(box.LocalScale(), scale);
    EXPECT_EQ(box.LocalRotation(), rotation);
    EXPECT_EQ(completions, 0);
    // By now 1.5 s have passed, so this tween ended by itself. Its end value tells that apart from
    // having been killed at half way.
    EXPECT_EQ(Scale(other), 2.0f);
    EXPECT_FALSE(untouched.IsActive());
}

TEST_F(TweenKillTest, CallbacksMayKillTheirOwnTweenAndOthers) {
    Transform& other = NewTransform("other", 0.0f);
    int steps = 0;
    Tween looping = ScaleTo(box, 2.0f, 0.25f).SetLoops(-1);
    Tween bystander = ScaleTo(other, 1.0f, 5.0f);
    // Attached only after both tweens exist, since the callback uses `looping` itself. Steps fall
    // at 0.25 s and 0.5 s; the second one kills the tween whose callback is running and then the
    // five-second bystander. Two seconds would otherwise bring eight steps.
    looping.OnStepComplete([&] {
        if (++steps < 2) return;
        looping.Kill();
        Tweens::KillAll();
    });
    GameSeconds(2.0);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(looping.IsActive());
    EXPECT_FALSE(bystander.IsActive());
    EXPECT_EQ(engine->GetSystem<TweenSystem>()->ActiveCount(), 0);
}

TEST_F(TweenKillTest, DestroyedTargetEndsItsTweenSilently) {
    GameObject& doomed = engine->CreateObject("doomed");
    Image& image = engine->CreateObject("button").AddComponent<Image>();
    image.SetFillAmount(0.0f);
    int callbacks = 0;
    Tween scale = ScaleTo(doomed.transform, 2.0f, 1.0f).OnUpdate([&] { ++callbacks; });
    Tween fill = FillTo(image, 1.0f, 1.0f).OnComplete([&] { ++callbacks; });
    scale.OnComplete([&] { ++callbacks; });
    GameSeconds(0.5);

    Destroy(doomed);
    // Destroys just the component and leaves its object, while the line above destroys a whole
    // object. Tweens on either kind of target must end.
    Destroy(image);
    Frames(1);  // removed at the end of this frame
    // OnUpdate has been counting up to here; only calls made after the targets are gone matter.
    callbacks = 0;
    GameSeconds(1.0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(callbacks, 0);
    scale.Kill(true);
    EXPECT_EQ(callbacks, 0) << "no completion for a target that is gone";
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(TweenKillTest, FailingCallbackIsLoggedAndTheOthersCarryOn) {
    Transform& other = NewTransform("other", 0.0f);
    ScaleTo(box, 2.0f, 0.25f).OnComplete([] { throw std::runtime_error("panel is gone"); });
    Tween next = ScaleTo(other, 1.0f, 0.5f);
    // The callback throws at 0.25 s. The exception must not leave the update, or the second tween
    // would never reach its end at 0.5 s.
    GameSeconds(0.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "panel is gone"));
    EXPECT_EQ(Scale(other), 1.0f);
    EXPECT_FALSE(next.IsActive());
}

}  // namespace
}  // namespace hh::test
