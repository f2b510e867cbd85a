/*
 * Plays the game from start to exit inside the test process, then reads back the files it left.
 * The fixture gives each test its own directory, Run points the game's data and log there, and
 * TimeOf and StoredUnlock answer from those files. Run must therefore come before either of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "GameApp.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace hh::test {
namespace {

// Whole headless runs of the game, as `hollowhouse --headless ...` makes them, checked through the
// log they write and the settings they leave.
class EndToEndTest : public ::testing::Test {
protected:
    // Echo is switched off for the whole process, so the destructor has to switch it on again for
    // later tests.
    EndToEndTest() {
        Log::SetEcho(false);
        std::filesystem::create_directories(dir);
    }
    ~EndToEndTest() override {
        Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }

    // Takes the options by value and overwrites three of them, so a test cannot set headless,
    // dataDir or logFile itself.
    int Run(RunOptions options) {
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.logFile = (dir / "run.log").string();
        return GameApp(options).Run();
    }
    // Splits each line into time, frame, level and message: "1.5 90 INFO LEVEL UP" gives 1.5, 90
    // and "LEVEL UP". The level word is read only to step past it.
    std::vector<LogRecord> LogLines() const {
        std::ifstream in(dir / "run.log");
        std::vector<LogRecord> lines;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            LogRecord r;
            std::string level;
            fields >> r.gameTime >> r.frame >> level;
            std::getline(fields, r.message);
            // Drops the spaces left after the level word; a message of nothing but spaces becomes
            // empty.
            r.message.erase(0, r.message.find_first_not_of(' '));
            lines.push_back(r);
        }
        return lines;
    }
    // When the first line starting with that text was logged, or -1.
    double TimeOf(const std::string& message) const {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const LogRecord& r : LogLines())
            if (r.message.rfind(message, 0) == 0) return r.gameTime;
        return -1.0;
    }
    // Answers 0 when no unlock was stored, which the failed-level test relies on.
    int StoredUnlock() const {
        return SettingsStore::Open(dir / "data" / SettingsStore::kFileName)->GetInt("UnlockLevel", 0);
    }

    // Process id and test name keep parallel runs apart. As a member initialiser this runs before
    // the constructor body that creates the directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hh-e2e-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(EndToEndTest, AScriptedPlayerCompletesLevelTwoAndUnlocksLevelThree) {
    RunOptions options;
    options.scene = "Gameplay";
    options.level = 2;
    options.seconds = 8.0;
    options.inputScript = HH_TEST_DATA_DIR "/level2_complete.input";
    ASSERT_EQ(Run(options), 0);
    const double levelUp = TimeOf("LEVEL UP");
    const double screen = TimeOf("LEVEL COMPLETE SCRIPT ENTRY");
    ASSERT_GT(levelUp, 0.0) << "the objectives were not all grabbed";
    // The margin is two frames of a sixtieth of a second, so gaps from about 1.967 to 2.033
    // seconds pass.
    EXPECT_NEAR(screen - levelUp, 2.0, 1.0 / 30) << "the level-complete screen comes two seconds later";
    EXPECT_EQ(StoredUnlock(), 3);
}

TEST_F(EndToEndTest, WithoutInputLevelTwoFailsWhenTheBatteryRunsOut) {
    RunOptions options;
    options.scene = "Gameplay";
    options.level = 2;
    options.seconds = 60.0;
    ASSERT_EQ(Run(options), 0);
    const double failed = TimeOf("LEVEL Failed SCRIPT ENTRY");
    EXPECT_GT(failed, 0.0);
    // TimeOf gives -1 for a line that was not logged, so a value below 0 means the level was not
    // completed.
    EXPECT_LT(TimeOf("LEVEL UP"), 0.0);
    EXPECT_EQ(StoredUnlock(), 0);
}

TEST_F(EndToEndTest, TheAutopilotPlaysLevelsOneToThreeFromTheMainMenu) {
    RunOptions options;
    options.scene = "MainMenu";
    options.autopilot = true;
    options.seconds = 600.0;  // a bound only: the run ends once the third level is done
    ASSERT_EQ(Run(options), 0);
    EXPECT_GT(TimeOf("Autopilot: levels 1 to 3 completed"), 0.0);
    EXPECT_LT(TimeOf("LEVEL Failed SCRIPT ENTRY"), 0.0) << "no level was failed on the way";
    // Finishing a level unlocks the next, so level 3 leaves 4 stored, just as level 2 leaves 3 in
    // the scripted run.
    EXPECT_EQ(StoredUnlock(), 4);
}

}  // namespace
}  // namespace hh::test
