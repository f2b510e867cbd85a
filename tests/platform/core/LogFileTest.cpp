/*
 * Checks how the log behaves when its file opens but then refuses every write, with /dev/full
 * standing in for a full disk. Each test turns the echo off and captures standard error around the
 * logging, so that the warnings there can be counted, then turns the echo back on for whatever
 * runs later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace hh::test {
namespace {

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after the start of each match, so overlapping matches count
    // too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(LogFileTest, AFileThatStopsTakingLinesIsReportedOnceAndTheLogGoesOn) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Log::SetEcho(false);
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    // /dev/full opens like any file; every write to it fails as on a full disk.
    const bool opened = Log::OpenFile("/dev/full");
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    // Taken before CloseFile, so the counts below cover only what opening and writing put out.
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    Log::CloseFile();
    Log::SetEcho(true);

    EXPECT_TRUE(opened);
    EXPECT_EQ(Occurrences(stderrText, "cannot write the log file '/dev/full'"), 1) << stderrText;
    EXPECT_EQ(Occurrences(stderrText, "\n"), 1) << "one warning, and the lines themselves are not echoed";
    EXPECT_EQ(capture.Count(LogLevel::Info, "line "), 5);
}

TEST(LogFileTest, AFileOpenedAfterAFailedOneTakesLinesAgain) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const auto path = std::filesystem::temp_directory_path() / ("hh-logfile-" + std::to_string(::getpid()) + ".log");
    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Log::OpenFile("/dev/full"));
    Log::Info("lost");
    // No CloseFile comes between, so OpenFile itself must replace the failed file.
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("kept");
    Log::CloseFile();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    Log::SetEcho(true);

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    EXPECT_NE(text.str().find("kept"), std::string::npos);
    EXPECT_EQ(text.str().find("lost"), std::string::npos);
    EXPECT_EQ(Occurrences(stderrText, "cannot write the log file"), 1) << stderrText;
}

}  // namespace
}  // namespace hh::test
