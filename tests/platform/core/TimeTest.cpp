/*
 * Checks the game, unscaled and real-time clocks under scaling, stalls, scene changes and fixed
 * steps. Each test steps the engine and reads the static Time functions.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

using TimeTest = EngineFixture;

TEST_F(TimeTest, ClocksFollowTheTimeScale) {
    Frames(60);
    EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-5f);
    engine->SetTimeScale(0.5);
    // At half scale these 60 frames add 0.5 s of game time but a full second of unscaled time,
    // giving 1.5 and 2.0.
    Frames(60);
    EXPECT_NEAR(Time::GameTime(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 120, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60, 1e-6f);
    EXPECT_EQ(Time::FrameCount(), 120);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, LongStallCountsAsAThirdOfASecondButRealTimeKeepsIt) {
    engine->Step(5.0);
    // The frame delta is capped so one long frame cannot move the game by 5 s.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3, 1e-6f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0f, 1e-6f);
}

TEST_F(TimeTest, BadTimeScaleIsRefusedAndTimeSinceLevelLoadRestarts) {
    engine->SetTimeScale(-1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Time scale"));
    Frames(30);
    engine->ActivateScene(engine->CreateStagingScene("Next", 0));
    // Counted from the activation, 6 / 60 = 0.1 s; the 30 earlier frames do not count.
    Frames(6);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.1f, 1e-5f);
}

TEST_F(TimeTest, FixedStepSeesTheFixedDelta) {
    struct Physicsy : Component {
        float seen = 0;
        float timeSeen = 0;
        void FixedUpdate() override {
            seen = Time::DeltaTime();
            timeSeen = Time::GameTime();
        }
    };
    auto& p = engine->CreateObject("p").AddComponent<Physicsy>();
    // 0.1 s holds five fixed steps of 0.02, the last at 0.1. Within them DeltaTime gives the fixed
    // step; afterwards it gives the frame's again.
    Frames(6);
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
    EXPECT_NEAR(p.timeSeen, 0.1f, 1e-6f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60, 1e-6f);
}

}  // namespace
}  // namespace hh::test
