/*
 * Checks that ParseCommandLine turns a list of arguments into either filled options or one line of
 * error text. Each test passes literal arguments and reads the result directly, so no engine,
 * window or file is involved and the tests can run in any order. Accepted lines are checked
 * through Ok() and the option fields, refused ones through the error string, which is mostly
 * compared whole. Changing the wording of a message or the limit it names therefore means changing
 * the expected text here too.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace hh::test {
namespace {

TEST(CommandLineTest, GoodCommandLinesFillTheOptions) {
    // Both spellings of a value are mixed on purpose: "--level 3" takes the next argument, while
    // "--seconds=60" carries its value after the equals sign.
    const ParseResult r = ParseCommandLine({"--headless", "--scene", "Gameplay", "--level", "3", "--seconds=60",
                                            "--seed", "7", "--data-dir", "./hh-data", "--log", "run.log", "--dt",
                                            "0.02"});
    // ASSERT rather than EXPECT, because seconds is dereferenced below and may hold nothing after
    // a failed parse.
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "Gameplay");
    EXPECT_EQ(r.options.level, 3);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 60.0);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "./hh-data");
    EXPECT_EQ(r.options.logFile, "run.log");
    EXPECT_DOUBLE_EQ(r.options.frameDelta, 0.02);

    // These flags need a command line of their own, since --screenshot is refused together with
    // --headless.
    const ParseResult shot = ParseCommandLine({"--screenshot", "menu.png", "--size", "720x1280", "--autopilot"});
    ASSERT_TRUE(shot.Ok()) << shot.error;
    EXPECT_EQ(shot.options.screenshot, "menu.png");
    EXPECT_EQ(shot.options.width, 720);
    EXPECT_EQ(shot.options.height, 1280);
    EXPECT_TRUE(shot.options.autopilot);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--verbose"}).options.verbose);
    // --recordInput's flag is accepted only alongside --autopilot; given alone it is an error, as
    // the table of bad lines shows.
    EXPECT_EQ(ParseCommandLine({"--autopilot", "--record-input", "l1.input"}).options.recordInput, "l1.input");

    EXPECT_EQ(ParseCommandLine({"--msaa", "0"}).options.msaa, 0);
    EXPECT_EQ(ParseCommandLine({"--msaa=8"}).options.msaa, 8);
    EXPECT_FLOAT_EQ(ParseCommandLine({"--render-scale", "0.5"}).options.renderScale, 0.5f);
    EXPECT_EQ(ParseCommandLine({"--gl", "es3"}).options.gl, GraphicsApi::Es3);
    EXPECT_EQ(ParseCommandLine({"--gl=core"}).options.gl, GraphicsApi::Core);

    // An empty command line is valid, so every option has to have a usable default or count as not
    // given.
    const ParseResult defaults = ParseCommandLine({});
    ASSERT_TRUE(defaults.Ok());
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.scene, "MainMenu");
    EXPECT_DOUBLE_EQ(defaults.options.frameDelta, 1.0 / 60.0);
    EXPECT_FALSE(defaults.options.level);
    EXPECT_FALSE(defaults.options.gl) << "without --gl the window takes HH_GL, else core";
    EXPECT_FALSE(defaults.options.msaa) << "without --msaa the renderer chooses";
    EXPECT_FLOAT_EQ(defaults.options.renderScale, 1.0f);
    EXPECT_FALSE(defaults.options.verbose) << "the terminal keeps to warnings and errors unless asked";
}

TEST(CommandLineTest, BadCommandLinesGiveOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Several rows sit at the edge of number parsing. "nan" compares false with everything, so a
    // plain "not above 0" rejection written as value <= 0 would let it through. 1e400 is too large
    // for a double and gets the too-long message, while 1e-400 is too small for one and is
    // reported like zero. Whole numbers with too many digits are called out of range, not
    // malformed.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
        {{"--frames"}, "--frames needs a value (see --help)"},
        {{"--frames", "ten"}, "--frames needs a whole number above 0, got 'ten'"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, got '0'"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds above 0, got '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds above 0, got 'nan'"},
        {{"--level", "2.5"}, "--level needs a whole number, got '2.5'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, got '-3'"},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 1, got '0'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--msaa", "3"}, "--msaa needs 0, 2, 4 or 8, got '3'"},
        {{"--msaa", "four"}, "--msaa needs 0, 2, 4 or 8, got 'four'"},
        {{"--render-scale", "0.2"}, "--render-scale needs a number from 0.25 to 1, got '0.2'"},
        {{"--render-scale", "nan"}, "--render-scale needs a number from 0.25 to 1, got 'nan'"},
        {{"--render-scale", "1.5"}, "--render-scale needs a number from 0.25 to 1, got '1.5'"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames both end the run; give one"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT, each from 64 to 16384, got '1280'"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT, each from 64 to 16384, got '0x720'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; leave out --headless"},
        {{"--gl", "gles"}, "--gl needs core or es3, got 'gles'"},
        {{"--gl", "ES3"}, "--gl needs core or es3, got 'ES3'"},
        {{"--gl"}, "--gl needs a value (see --help)"},
        {{"--level", "999999999999"}, "--level is out of range (the levels are 1 to 10), got '999999999999'"},
        {{"--level", "-999999999999"}, "--level is out of range (the levels are 1 to 10), got '-999999999999'"},
        {{"--frames", "1000000001"}, "--frames is out of range (at most 1000000000), got '1000000001'"},
        {{"--frames", "99999999999999999999"}, "--frames is out of range (at most 1000000000), got '99999999999999999999'"},
        {{"--seconds", "1e400"}, "--seconds is more than a run of 1000000000 frames, got '1e400'"},
        {{"--seconds", "1e-400"}, "--seconds needs a number of seconds above 0, got '1e-400'"},
        {{"--record-input", "l1.input"}, "--record-input writes what the autopilot presses; add --autopilot"},
        {{"--autopilot", "--record-input="}, "--record-input needs a file name, got ''"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        // The left side is a std::string, so this compares the text and not the pointers. EXPECT
        // lets the loop go on, and one run shows every row that differs.
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, ARunTooLongForAFrameCountIsRefusedWhateverTheFlagOrder) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The limit applies to seconds divided by the frame time, so it depends on two flags and must
    // hold in whichever order they come; the two 1e-300 rows swap them. In the last row 1000001 /
    // 0.001 is 1,000,001,000 frames, just over the limit. The message shows six significant
    // digits, which is why 1000001 appears as 1e+06.
    const Case cases[] = {
        {{"--seconds", "1e18"}, "--seconds 1e+18 at --dt 0.0166667 is more than 1000000000 frames; give a shorter run"},
        {{"--seconds", "1e300"}, "--seconds 1e+300 at --dt 0.0166667 is more than 1000000000 frames; give a shorter run"},
        {{"--dt", "1e-300", "--seconds", "1"}, "--seconds 1 at --dt 1e-300 is more than 1000000000 frames; give a shorter run"},
        {{"--seconds", "1", "--dt", "1e-300"}, "--seconds 1 at --dt 1e-300 is more than 1000000000 frames; give a shorter run"},
        {{"--headless", "--dt", "0.001", "--seconds", "1000001"},
         "--seconds 1e+06 at --dt 0.001 is more than 1000000000 frames; give a shorter run"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
    // Right at the bound still runs: a million seconds at a millisecond a frame.
    const ParseResult longest = ParseCommandLine({"--dt", "0.001", "--seconds", "1000000"});
    // 1000000 / 0.001 is exactly 1,000,000,000 frames, so the limit itself is allowed and rounding
    // in the division must not push it over.
    EXPECT_TRUE(longest.Ok()) << longest.error;
    EXPECT_TRUE(ParseCommandLine({"--frames", "1000000000"}).Ok());
}

TEST(CommandLineTest, ValuesFromOutsideAreQuotedEscapedAndCut) {
    // The explicit length of 7 keeps the trailing zero byte in the argument; built from the
    // literal alone, the string would end before it.
    const ParseResult control = ParseCommandLine({"--level", std::string("1\n\x1b[2J\0", 7)});
    // Control bytes come back as a backslash, x and two hex digits, so the newline becomes \x0a
    // and the message stays on one line. Printable characters such as [2J pass unchanged.
    EXPECT_EQ(control.error, "--level needs a whole number, got '1\\x0a\\x1b[2J\\x00'");

    const ParseResult flag = ParseCommandLine({"--bad\rflag"});
    EXPECT_EQ(flag.error, "unknown flag '--bad\\x0dflag' (see --help)");

    // 1 << 20 is 1,048,576 digits. The quoted value must be cut to keep the whole message under
    // 400 bytes, with a note of how many bytes were left out.
    const ParseResult huge = ParseCommandLine({"--seed", std::string(1 << 20, '7')});
    EXPECT_LT(huge.error.size(), 400u);
    EXPECT_NE(huge.error.find("more bytes)'"), std::string::npos) << huge.error;
}

TEST(CommandLineTest, LevelOutsideTheRangeIsLeftForTheGameToClamp) {
    // Zero is a well-formed whole number, so parsing succeeds and keeps it as given. Only values
    // like 999999999999 are refused here as out of range.
    const ParseResult r = ParseCommandLine({"--level", "0"});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.options.level, 0);
}

}  // namespace
}  // namespace hh::test
