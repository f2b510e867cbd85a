/*
 * Checks the order and re-entrancy of EventHook: persistent listeners run before code listeners,
 * and one added during an Invoke waits for the next.
 */
#include <gtest/gtest.h>

#include "platform/core/EventHook.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

TEST(EventHookTest, SceneListenersRunFirstThenCodeListenersInOrder) {
    Log::SetEcho(false);
    LogCapture log;
    EventHook<> hook;
    std::vector<std::string> calls;
    hook.AddListener([&] { calls.push_back("code 1"); });
    hook.AddPersistentListener([&] { calls.push_back("scene"); });
    // The exception is logged and the listeners after it still run, hence "code 3" in the expected
    // list.
    const int second = hook.AddListener([&] { throw std::runtime_error("listener broke"); });
    hook.AddListener([&] { calls.push_back("code 3"); });
    hook.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code 1", "code 3"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));

    hook.RemoveListener(second);
    hook.RemoveAllListeners();
    calls.clear();
    hook.Invoke();
    // RemoveAllListeners drops the code listeners but leaves the persistent one.
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    Log::SetEcho(true);
}

TEST(EventHookTest, ListenerAddedDuringInvokeRunsNextTime) {
    EventHook<int> hook;
    int total = 0;
    hook.AddListener([&](int v) {
        total += v;
        // The first Invoke adds 1. The second adds 1 again plus 100 from the listener added
        // before, giving 102; the one it adds itself stays silent.
        hook.AddListener([&](int w) { total += 100 * w; });
    });
    hook.Invoke(1);
    EXPECT_EQ(total, 1);
    hook.Invoke(1);
    EXPECT_EQ(total, 102);
}

}  // namespace
}  // namespace hh::test
