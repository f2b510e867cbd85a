/*
 * Checks calls scheduled by method name on a component: when they fire, how they repeat, and what
 * cancels, freezes or ends them. Caller exposes two names whose handlers append the current game
 * time to a vector, so a test schedules a call, steps the engine through the fixture and then
 * reads how many calls came and when. The expected times rest on frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

struct Caller : Component {
    std::vector<double> fired;
    std::vector<double> lights;
    // The names must be exposed before a call by string can reach them. The handlers capture this,
    // so they record into the component they were exposed on.
    Caller() {
        ExposeMethod("LeveComplete", [this] { fired.push_back(Engine::Current().GetClock().gameTime); });
        ExposeMethod("SwitchLight", [this] { lights.push_back(Engine::Current().GetClock().gameTime); });
    }
};

using DelayedCallsTest = EngineFixture;

TEST_F(DelayedCallsTest, OnceFiresAtItsTimeAndOnlyOnce) {
    auto& c = engine->CreateObject("c").AddComponent<Caller>();
    c.Invoke("LeveComplete", 2.0f);
    EXPECT_TRUE(c.IsInvoking("LeveComplete"));
    // 119 frames end at about 1.983 s, one frame short of the due time of 2 s.
    Frames(119);
    EXPECT_TRUE(c.fired.empty());
    GameSeconds(3.0);
    ASSERT_EQ(c.fired.size(), 1u);
    EXPECT_NEAR(c.fired[0], 2.0, 1e-6);
    EXPECT_FALSE(c.IsInvoking("LeveComplete"));
}

TEST_F(DelayedCallsTest, RepeatingFiresEveryPeriodUntilCancelled) {
    auto& c = engine->CreateObject("c").AddComponent<Caller>();
    c.InvokeRepeating("LeveComplete", 5.0f, 10.0f);
    // The calls fall at 5, 5 + 10 = 15 and 25 s; the next would be at 35, past the 26 s stepped
    // here.
    GameSeconds(26.0);
    ASSERT_EQ(c.fired.size(), 3u);
    EXPECT_NEAR(c.fired[0], 5.0, 1e-6);
    EXPECT_NEAR(c.fired[1], 15.0, 1e-6);
    EXPECT_NEAR(c.fired[2], 25.0, 1e-6);
    c.CancelInvoke("LeveComplete");
    // An uncancelled repeat would add calls at 35 and 45 s within this stretch.
    GameSeconds(20.0);
    EXPECT_EQ(c.fired.size(), 3u);
}

TEST_F(DelayedCallsTest, CancelByNameLeavesOtherNamesAndCancelAllStopsEverything) {
    auto& c = engine->CreateObject("c").AddComponent<Caller>();
    c.Invoke("LeveComplete", 1.0f);
    c.Invoke("SwitchLight", 1.0f);
    c.CancelInvoke("LeveComplete");
    GameSeconds(1.5);
    EXPECT_TRUE(c.fired.empty());
    EXPECT_EQ(c.lights.size(), 1u);
    c.InvokeRepeating("SwitchLight", 0.1f, 0.1f);
    c.Invoke("LeveComplete", 0.1f);
    c.CancelInvoke();
    GameSeconds(1.0);
    EXPECT_EQ(c.lights.size(), 1u);
    EXPECT_TRUE(c.fired.empty());
}

TEST_F(DelayedCallsTest, KeepsItsScheduleWhileSwitchedOffAndEndsWithDestruction) {
    GameObject& object = engine->CreateObject("c");
    auto& c = object.AddComponent<Caller>();
    c.Invoke("LeveComplete", 1.0f);
    object.SetActive(false);
    GameSeconds(1.5);
    // Inactivity neither drops nor postpones a pending call, unlike a task, which ends when its
    // object is switched off.
    EXPECT_EQ(c.fired.size(), 1u);

    c.Invoke("LeveComplete", 1.0f);
    Destroy(object);
    GameSeconds(2.0);
    EXPECT_EQ(engine->Calls().Count(), 0u);
}

TEST_F(DelayedCallsTest, FrozenAtTimeScaleZero) {
    auto& c = engine->CreateObject("c").AddComponent<Caller>();
    c.Invoke("LeveComplete", 0.5f);
    engine->SetTimeScale(0.0);
    // At scale one these frames would cover 2 s, four times the delay.
    Frames(120);
    EXPECT_TRUE(c.fired.empty());
}

TEST_F(DelayedCallsTest, UnknownNameWarnsOnceAndMessagesGoToEveryAnsweringComponent) {
    GameObject& object = engine->CreateObject("lamp");
    auto& a = object.AddComponent<Caller>();
    auto& b = object.AddComponent<Caller>();
    a.Invoke("NoSuchMethod", 0.1f);
    GameSeconds(0.5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Caller.NoSuchMethod couldn't be called"), 1);
    EXPECT_TRUE(object.SendMessage("SwitchLight"));
    EXPECT_EQ(a.lights.size(), 1u);
    EXPECT_EQ(b.lights.size(), 1u);
    EXPECT_FALSE(object.SendMessage("Nobody"));
}

}  // namespace
}  // namespace hh::test
