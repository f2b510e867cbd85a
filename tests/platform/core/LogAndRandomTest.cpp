/*
 * Checks the layout of log lines written to a file and the repeatability and bounds of Random. The
 * log test steps to a known frame, writes two lines and compares the whole file; the random tests
 * replay a seed and sample ranges.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Random.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

using LogTest = EngineFixture;

TEST_F(LogTest, LinesCarryGameTimeFrameAndLevelToTheFile) {
    // The process id keeps test processes running at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("hh-log-" + std::to_string(::getpid()) + ".log");
    ASSERT_TRUE(Log::OpenFile(path));
    // 741 / 60 = 12.35, the game time expected in the file beside the frame number.
    Frames(741);
    Debug::Log("LEVEL UP");
    Debug::LogWarning("Default Audio Clip is required for SoundManager ");
    Log::CloseFile();

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "  12.350    741 info    LEVEL UP\n"
              "  12.350    741 warning Default Audio Clip is required for SoundManager \n");
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Default Audio Clip"), 1);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(7);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-2.0f, 3.0f));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-2.0f, 3.0f), first[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        // Integer ranges leave out the upper bound, while the float range below may reach it.
        const int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        const float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace hh::test
