/*
 * Checks when tweens start, advance and finish, frame by frame at 60 frames a second. The tests
 * cover delays, zero durations, paused game time, shared defaults and tweens started from an
 * update or from another tween's callback. Several compare the completion time with the start
 * time, which would expose a frame lost or gained on the way.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "TweenFixture.h"

namespace hh::test {
namespace {

using TweenTimingTest = TweenFixture;

TEST_F(TweenTimingTest, EndsExactlyAtItsDurationOnItsEndValue) {
    const struct {
        Ease ease;
        float duration;
    } cases[] = {{Ease::Default, 0.25f}, {Ease::OutBounce, 0.05f}, {Ease::InOutElastic, 1.0f}, {Ease::OutBack, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.ease));
        Transform& t = NewTransform("t", 0.0f);
        double completedAt = -1.0;
        const double started = Now();
        Tween tween = ScaleTo(t, 1.0f, c.duration).SetEase(c.ease).OnComplete([&] { completedAt = Now(); });

        // Rounded because a float such as 0.1f times 60 is not exactly 6. The durations here come
        // to 15, 3, 60 and 6 frames; the tween must still be active one frame before the last.
        const int frames = static_cast<int>(std::lround(c.duration * 60));
        Frames(frames - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completedAt, -1.0);
        Frames(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f)) << "exactly, not nearly";
        EXPECT_NEAR(completedAt - started, c.duration, 1e-6);
    }
}

TEST_F(TweenTimingTest, ValuesFollowTheCurveFrameByFrame) {
    box.SetLocalScale(glm::vec3(0.0f));
    ScaleTo(box, 1.0f, 0.25f).SetEase(Ease::OutBounce);
    // The expected values are those of the curve at 0.2 and 0.8: 0.05 s and then 0.2 s out of 0.25
    // s.
    Frames(3);  // 0.05 s: a fifth of the way
    EXPECT_NEAR(Scale(box), 0.3025f, 1e-5f);
    Frames(9);  // 0.2 s
    EXPECT_NEAR(Scale(box), 0.94f, 1e-5f);
}

TEST_F(TweenTimingTest, CreatedInUpdateItStillTakesItsWholeDuration) {
    struct Starter : Component {
        Transform* target = nullptr;
        double startedAt = -1, completedAt = -1;
        void Update() override {
            // Only the first update starts a tween; later ones would otherwise add another each
            // frame. The callback writes to this component, which has to outlive the tween.
            if (startedAt >= 0) return;
            startedAt = Time::GameTime();
            ScaleTo(*target, 2.0f, 0.25f).OnComplete([this] { completedAt = Time::GameTime(); });
        }
    };
    auto& starter = engine->CreateObject("starter").AddComponent<Starter>();
    starter.target = &box;
    box.SetLocalScale(glm::vec3(1.0f));
    // The tween is created during this frame. If the frame's own time counted towards it, the
    // scale would already have moved and the tween would complete a frame early.
    Frames(1);
    EXPECT_EQ(Scale(box), 1.0f) << "no time has passed since the tween was created";
    GameSeconds(0.25);
    EXPECT_NEAR(starter.completedAt - starter.startedAt, 0.25, 1e-6);
    EXPECT_EQ(Scale(box), 2.0f);
}

TEST_F(TweenTimingTest, ZeroOrNegativeDurationCompletesAtTheNextUpdate) {
    for (float duration : {0.0f, -1.0f}) {
        Transform& t = NewTransform("t", 1.0f);
        int completions = 0;
        ScaleTo(t, 0.0f, duration).OnComplete([&] { ++completions; });
        // Even without a duration, creating the tween does not touch the target or call back; both
        // wait for the next update.
        EXPECT_EQ(Scale(t), 1.0f);
        Frames(1);
        EXPECT_EQ(Scale(t), 0.0f) << duration;
        EXPECT_EQ(completions, 1) << duration;
    }
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheTweenStartsRunning) {
    Tween tween = ScaleTo(box, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    GameSeconds(0.25);
    EXPECT_EQ(Scale(box), 1.0f) << "waiting out the delay";
    box.SetLocalScale(glm::vec3(0.0f));
    // The delay ends at 0.5 s with the scale at 0, so half a second later it is half way from 0 to
    // 2, which is 1. A start value read at creation would give 1.5.
    GameSeconds(0.25 + 0.5);
    EXPECT_NEAR(Scale(box), 1.0f, 1e-5f) << "halfway from the scale it had when the delay ended";
    GameSeconds(0.5);
    EXPECT_EQ(Scale(box), 2.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, UnscaledTweenRunsWhileTheGameIsPausedAndTheOtherFreezes) {
    Transform& menu = NewTransform("menu", 0.0f);
    Transform& world = NewTransform("world", 0.0f);
    engine->SetTimeScale(0.0);
    Tween unscaled = ScaleTo(menu, 1.0f, 0.25f).SetEase(Ease::OutBounce).SetUnscaledTime();
    Tween scaled = ScaleTo(world, 1.0f, 0.25f);
    // Counted in frames because game time stands still at scale 0. 15 frames are the 0.25 s that
    // the unscaled tween needs.
    Frames(15);
    EXPECT_EQ(Scale(menu), 1.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(Scale(world), 0.0f);
    EXPECT_TRUE(scaled.IsActive());

    engine->SetTimeScale(1.0);
    // The paused tween still takes its whole 0.25 s of game time after the pause.
    GameSeconds(0.25);
    EXPECT_EQ(Scale(world), 1.0f);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenTimingTest, DefaultsComeFromTheSettingsOfTheFirstInit) {
    Tweens::Init(TweenSettings{.defaultEase = Ease::Linear, .defaultUnscaledTime = true});
    Tweens::Init();  // keeps the settings it finds
    EXPECT_EQ(engine->GetSystem<TweenSystem>()->Settings().defaultEase, Ease::Linear);

    engine->SetTimeScale(0.0);
    box.SetLocalScale(glm::vec3(0.0f));
    ScaleTo(box, 1.0f, 1.0f);
    Frames(30);
    // Half a second of one gives 0.5 only if both settings took hold: OutQuad would give 0.75, and
    // scaled time would leave it at 0.
    EXPECT_NEAR(Scale(box), 0.5f, 1e-5f) << "linear, on unscaled time";
}

TEST_F(TweenTimingTest, ChainStartsEachStepWhenThePreviousCompletes) {
    Transform& second = NewTransform("second", 0.0f);
    Transform& third = NewTransform("third", 0.0f);
    box.SetLocalScale(glm::vec3(0.0f));
    std::vector<double> completions;
    // Each completion creates the next tween, so a step's time counts from the frame in which the
    // one before it ended. That makes 0.25, then 0.25 + 0.1 = 0.35, then 0.35 + 0.3 = 0.65, with
    // no frame lost in between.
    ScaleTo(box, 1.0f, 0.25f).SetEase(Ease::OutBounce).OnComplete([&] {
        completions.push_back(Now());
        ScaleTo(second, 1.0f, 0.1f).OnComplete([&] {
            completions.push_back(Now());
            ScaleTo(third, 1.0f, 0.3f).OnComplete([&] { completions.push_back(Now()); });
        });
    });

    GameSeconds(0.2);
    EXPECT_EQ(Scale(second), 0.0f) << "the second step waits for the first";
    GameSeconds(1.0);
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_NEAR(completions[0], 0.25, 1e-9);
    EXPECT_NEAR(completions[1], 0.35, 1e-9);
    EXPECT_NEAR(completions[2], 0.65, 1e-9);
    for (const Transform* t : {&box, &second, &third}) EXPECT_EQ(Scale(*t), 1.0f);
}

}  // namespace
}  // namespace hh::test
