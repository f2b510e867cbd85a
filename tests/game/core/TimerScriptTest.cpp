#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/core/TimerScript.h"
#include "game/core/UiManager.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

class TimerScriptTest : public GameFixture {
protected:
    // A hub that counts its failures, and a timer over a full gauge.
    TimerScript& MakeTimer(float seconds) {
        auto& hub = engine->CreateObject("UiManager").AddComponent<UiManager>();
        hub.OnLevelFailed.AddPersistentListener([this] {
            failedAt.push_back(engine->GetClock().unscaledTime);
            failedFrame.push_back(engine->GetClock().frameCount);
        });
        GameObject& object = engine->CreateObject("Timer");
        object.SetActive(false);
        auto& timer = object.AddComponent<TimerScript>();
        timer.timeLeft = seconds;
        timer.BatteryImg = engine->CreateObject("Battery").AddComponent<Image>();
        object.SetActive(true);
        return timer;
    }
    std::vector<double> failedAt;  // in unscaled seconds
    // Tick 1 runs in frame 1 and every tick takes its 60 frames and one: a start value of T fails
    // in frame 61 T.
    std::vector<std::int64_t> failedFrame;
};

TEST_F(TimerScriptTest, TenSecondsDrainInSinglePrecisionStepsWithTheirColours) {
    TimerScript& timer = MakeTimer(10.0f);
    Image& gauge = *timer.BatteryImg;
    const glm::vec4 full = gauge.color;
    // The fill after each tick, as single-precision arithmetic leaves it.
    float expected = 1.0f;
    for (int tick = 1; tick <= 10; ++tick) {
        // Tick 1 runs in the first frame; each later one starts the frame after the previous wait ends.
        Frames(tick == 1 ? 1 : 61);
        expected = std::max(expected - 0.1f, 0.0f);
        if (tick == 10) expected = 0.0f;
        EXPECT_EQ(gauge.FillAmount(), expected) << "tick " << tick;
        EXPECT_FLOAT_EQ(timer.timeLeft, 10.0f - static_cast<float>(tick));
        const glm::vec4 colour = tick < 3 ? full : tick < 6 ? TimerScript::kYellow : TimerScript::kRed;
        EXPECT_EQ(gauge.color, colour) << "tick " << tick;
    }
    EXPECT_NEAR(gauge.FillAmount(), 0.0f, 0.0f);
    EXPECT_TRUE(failedAt.empty());
    Frames(60);
    ASSERT_EQ(failedAt.size(), 1u);
    EXPECT_NEAR(failedAt[0], 10.0, 10.5 / 60) << "ten seconds, plus at most a frame per tick";
    EXPECT_EQ(failedFrame[0], 610);
    Frames(300);
    EXPECT_EQ(failedAt.size(), 1u) << "the level fails once";
}

TEST_F(TimerScriptTest, SixtySecondsFailAfterSixtySeconds) {
    MakeTimer(60.0f);
    GameSeconds(59.9);
    EXPECT_TRUE(failedAt.empty());
    GameSeconds(1.2);
    ASSERT_EQ(failedAt.size(), 1u);
    EXPECT_NEAR(failedAt[0], 60.0, 60.5 / 60) << "sixty seconds, plus at most a frame per tick";
    EXPECT_EQ(failedFrame[0], 3660);
}

TEST_F(TimerScriptTest, ARecomputedStepAfterASprintEmptiesTheGaugeEarly) {
    TimerScript& timer = MakeTimer(100.0f);
    while (timer.timeLeft > 50.0f) Frames(1);
    // A sprint ends with 50 seconds left and the gauge at half.
    timer.BatteryImg->SetFillAmount(0.5f);
    timer.RecomputeStep();
    // The new step is 1 / 50, a full gauge over the seconds left, and ignores that the gauge is
    // half empty. 0.5 / 0.02 gives 25 ticks, so 25 of the 50 seconds remain when it runs out.
    EXPECT_FLOAT_EQ(timer.decrementImgVal, 0.02f);
    while (timer.BatteryImg->FillAmount() > 1e-5f && timer.timeLeft > 0.0f) Frames(1);
    EXPECT_FLOAT_EQ(timer.timeLeft, 25.0f) << "25 more ticks empty the gauge";
    GameSeconds(1.1);
    ASSERT_EQ(failedAt.size(), 1u) << "the level fails with 25 seconds on the clock";
}

TEST_F(TimerScriptTest, APauseDelaysTheFailureByItsLength) {
    MakeTimer(10.0f);
    GameSeconds(4.5);
    engine->SetTimeScale(0.0);
    Frames(300);
    engine->SetTimeScale(1.0);
    GameSeconds(6.0);
    ASSERT_EQ(failedAt.size(), 1u);
    EXPECT_NEAR(failedAt[0], 15.0, 10.5 / 60);
    EXPECT_EQ(failedFrame[0], 610 + 300) << "the 300 paused frames later";
}

TEST_F(TimerScriptTest, NoTimeLeftNeverTicks) {
    TimerScript& timer = MakeTimer(0.0f);
    GameSeconds(3.0);
    EXPECT_FALSE(timer.clock);
    // With no time to divide by, the step is not a finite number, so it must not be applied to the
    // gauge.
    EXPECT_FALSE(std::isfinite(timer.decrementImgVal));
    EXPECT_TRUE(failedAt.empty());
}

}  // namespace
}  // namespace hh::test
