#include "platform/settings/SettingsStore.h"

#include "TempDir.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

namespace hh {
namespace {

constexpr int kSeriesLength = 10000;
// Kill once this many writes have been reported done: far enough in for the kill to land in the
// middle of the series, early enough to keep the test quick on a disk that really syncs.
constexpr int kKillAfter = 100;

int ValueFor(int i) { return i * 7 + 1; }

std::string KeyFor(int i) {
    std::string key(1, 'k');  // not "k" + ..., which trips a false -Wrestrict in GCC 12
    key += std::to_string(i);
    return key;
}

// Writes k0, k1, ... and reports each index through the pipe once SetInt has returned.
[[noreturn]] void WriteSeries(const std::filesystem::path& file, int reportFd) {
    const std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
    for (std::int32_t i = 0; i < kSeriesLength; ++i) {
        store->SetInt(KeyFor(i), ValueFor(i));
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(2);
    }
    ::_exit(0);
}

TEST(DurabilityTest, AKilledWriterLosesNothingItReportedWritten) {
    const test::TempDir temp;
    const std::filesystem::path file = temp / SettingsStore::kFileName;

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(pipeFds[0]);
        WriteSeries(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    // Reads whole reports; a pipe write of 4 bytes is atomic, so none arrives torn.
    std::int32_t lastDone = -1;
    bool killed = false;
    std::int32_t report = 0;
    while (::read(pipeFds[0], &report, sizeof report) == sizeof report) {
        EXPECT_EQ(report, lastDone + 1);
        lastDone = report;
        if (!killed && lastDone + 1 >= kKillAfter) {
            ::kill(child, SIGKILL);
            killed = true;  // keep draining: reports written before the kill still count
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was expected to be killed";
    ASSERT_GE(lastDone + 1, kKillAfter);
    ASSERT_LT(lastDone + 1, kSeriesLength) << "the kill came too late to land in the middle";

    LogCapture capture;
    const std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "cannot be read")) << "it must open as it is, not be moved aside";
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
    int missing = 0;
    for (int i = 0; i <= lastDone; ++i) {
        if (store->GetInt(KeyFor(i), -1) != ValueFor(i)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << lastDone + 1 << " reported writes";
    // The write in flight at the kill may or may not have landed, but never half or wrong.
    const std::string inFlight = KeyFor(lastDone + 1);
    if (store->HasKey(inFlight)) {
        EXPECT_EQ(store->GetInt(inFlight), ValueFor(lastDone + 1));
    }
    EXPECT_FALSE(store->HasKey(KeyFor(lastDone + 2)));
}

}  // namespace
}  // namespace hh
