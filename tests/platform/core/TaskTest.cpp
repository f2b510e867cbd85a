/*
 * Checks coroutine tasks owned by components: when waits resume, how tasks nest, and what stops
 * them. StartTask runs a task's body at once up to its first wait, after which the engine resumes
 * it as frames are stepped. Stopping works by name, by component, by switching off or destroying
 * the object, or by an error, and it reaches inner tasks through the outer one. The component
 * structs record times or trace words that the tests compare, while a TaskHandle tells whether a
 * task still runs.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace hh::test {
namespace {

struct Waiter : Component {
    // Negative means not resumed yet, since clock times do not go below zero.
    double resumedAt = -1.0;
    int steps = 0;

    Task WaitGame(float seconds) {
        co_await WaitForSeconds(seconds);
        resumedAt = Engine::Current().GetClock().gameTime;
    }
    Task WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        resumedAt = Engine::Current().GetClock().unscaledTime;
    }
    Task Count() {
        for (;;) {
            // Counts before waiting, so the count is already 1 when StartTask returns.
            ++steps;
            co_await NextFrame();
        }
    }
};

using TaskTest = EngineFixture;

TEST_F(TaskTest, GameTimeWaitResumesAfterOneSecondAtScaleOne) {
    auto& w = engine->CreateObject("w").AddComponent<Waiter>();
    w.StartTask(w.WaitGame(1.0f));
    // 59 frames reach about 0.983 s; the sixtieth completes the second.
    Frames(59);
    EXPECT_LT(w.resumedAt, 0.0);
    Frames(1);
    EXPECT_NEAR(w.resumedAt, 1.0, 1e-6);
}

TEST_F(TaskTest, GameTimeWaitNeverResumesAtScaleZeroButRealTimeWaitDoes) {
    auto& game = engine->CreateObject("game").AddComponent<Waiter>();
    auto& real = engine->CreateObject("real").AddComponent<Waiter>();
    game.StartTask(game.WaitGame(1.0f));
    real.StartTask(real.WaitReal(1.0f));
    engine->SetTimeScale(0.0);
    // Ten real seconds pass while game time stands still, so the real-time wait ends at 1.0 and
    // the other stays pending.
    Frames(600);
    EXPECT_LT(game.resumedAt, 0.0);
    EXPECT_NEAR(real.resumedAt, 1.0, 1e-6);
    engine->SetTimeScale(1.0);
    // The pending game-time wait was kept and not dropped: one second at normal scale completes
    // it.
    Frames(60);
    EXPECT_GT(game.resumedAt, 0.0);
}

TEST_F(TaskTest, TaskRunsAtOnceToItsFirstWaitThenOncePerFrame) {
    auto& w = engine->CreateObject("w").AddComponent<Waiter>();
    w.StartTask(w.Count());
    EXPECT_EQ(w.steps, 1);
    Frames(3);
    EXPECT_EQ(w.steps, 4);
}

TEST_F(TaskTest, StoppingByNameStopsOnlyTasksOfThatName) {
    auto& w = engine->CreateObject("w").AddComponent<Waiter>();
    auto& other = engine->CreateObject("other").AddComponent<Waiter>();
    TaskHandle a = w.StartTask("Spin", w.Count());
    TaskHandle b = w.StartTask("Walk", w.Count());
    TaskHandle c = other.StartTask("Spin", other.Count());
    w.StopTask("Spin");
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning()) << "another component's task of the same name goes on";
    w.StopAllTasks();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
}

TEST_F(TaskTest, TasksEndWhenTheirObjectIsSwitchedOffOrDestroyed) {
    GameObject& object = engine->CreateObject("w");
    auto& w = object.AddComponent<Waiter>();
    TaskHandle first = w.StartTask(w.Count());
    object.SetActive(false);
    EXPECT_FALSE(first.IsRunning());
    // Switching back on does not revive the first task, so a new one is needed for the destruction
    // half of the test.
    object.SetActive(true);
    TaskHandle second = w.StartTask(w.Count());
    Destroy(object);
    Frames(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(engine->Tasks().Count(), 0u);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    GameObject& object = engine->CreateObject("sleeping");
    auto& w = object.AddComponent<Waiter>();
    object.SetActive(false);
    // Calling Count() only creates the task. Its body has not run, so a refused start leaves steps
    // at 0.
    TaskHandle h = w.StartTask("Count", w.Count());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(w.steps, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'sleeping' is inactive"));
}

struct Sequencer : Component {
    std::vector<std::string> trace;
    bool flag = false;

    Task Inner() {
        trace.push_back("inner start");
        co_await NextFrame();
        trace.push_back("inner end");
    }
    Task Outer() {
        // The inner task starts directly, which puts "inner start" in the trace before StartTask
        // returns.
        co_await Inner();
        trace.push_back("after inner");
        co_await WaitUntil([this] { return flag; });
        trace.push_back("after flag");
        co_await WaitForEndOfFrame();
        trace.push_back("end of frame");
    }
    Task Thrower() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
    Task StopsItself() {
        // Ends the task at its next wait, not here: the rest of this step still runs.
        StopAllTasks();
        trace.push_back("still running this step");
        co_await NextFrame();
        trace.push_back("never");
    }
};

TEST_F(TaskTest, AwaitablesChainInnerTasksConditionsAndEndOfFrame) {
    auto& s = engine->CreateObject("s").AddComponent<Sequencer>();
    TaskHandle outer = s.StartTask("Outer", s.Outer());
    EXPECT_EQ(s.trace, (std::vector<std::string>{"inner start"}));
    // The inner task's end and the outer one's continuation fall in the same frame.
    Frames(1);
    EXPECT_EQ(s.trace.back(), "after inner");
    // The flag is still false, so the trace stays at its three entries.
    Frames(3);
    EXPECT_EQ(s.trace.size(), 3u);
    s.flag = true;
    Frames(1);
    EXPECT_EQ(s.trace.back(), "end of frame") << "end-of-frame waits resume in the same frame";
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(TaskTest, StoppingTheOuterTaskStopsTheInnerOne) {
    auto& s = engine->CreateObject("s").AddComponent<Sequencer>();
    s.StartTask("Outer", s.Outer());
    s.StopTask("Outer");
    Frames(3);
    // "inner end" would show up after one frame if the inner task were still scheduled.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"inner start"}));
}

TEST_F(TaskTest, AnErrorEndsOnlyThatTaskAndATaskMayStopItself) {
    auto& s = engine->CreateObject("s").AddComponent<Sequencer>();
    TaskHandle bad = s.StartTask("Thrower", s.Thrower());
    // The first wait ends in frame 1, where the error is thrown; the engine logs it and drops the
    // task.
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Task 'Thrower' of Sequencer on 's' stopped by an error: bad step"));
    s.StartTask(s.StopsItself());
    Frames(2);
    EXPECT_EQ(s.trace, (std::vector<std::string>{"still running this step"}));
}

TEST_F(TaskTest, AnInnerTaskThatStopsItsOwnerStopsTheOuterOneToo) {
    struct Quitter : Component {
        std::vector<std::string> trace;
        Task Inner() {
            trace.push_back("inner");
            // The inner task then finishes without another wait, yet the outer one must not resume
            // from its co_await.
            StopAllTasks();
            co_return;
        }
        Task Outer() {
            co_await Inner();
            trace.push_back("outer went on");
            co_await NextFrame();
        }
    };
    auto& q = engine->CreateObject("q").AddComponent<Quitter>();
    TaskHandle outer = q.StartTask("Outer", q.Outer());
    Frames(2);
    EXPECT_EQ(q.trace, (std::vector<std::string>{"inner"}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(TaskTest, AwaitingAHandleWaitsForThatTask) {
    struct Pair : Component {
        TaskHandle first;
        double doneAt = -1;
        Task Slow() { co_await WaitForSeconds(0.5f); }
        Task Follower() {
            co_await first;
            doneAt = Engine::Current().GetClock().gameTime;
        }
    };
    auto& p = engine->CreateObject("p").AddComponent<Pair>();
    p.first = p.StartTask(p.Slow());
    p.StartTask(p.Follower());
    GameSeconds(0.6);
    // The follower may notice the end of the other task up to one frame late, so the tolerance is
    // one frame plus a rounding margin.
    EXPECT_NEAR(p.doneAt, 0.5, 1.0 / 60 + 1e-6);
}

}  // namespace
}  // namespace hh::test
