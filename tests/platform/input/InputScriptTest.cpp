/*
 * Plays short text scripts of input steps through an engine stepped by hand and checks in which
 * frames their effects show. Text goes through InputScript::Parse, the resulting script is moved
 * into the InputSystem, and Step() applies whatever has come due, after which the static Input and
 * Screen calls are read. The expected numbers rest on steps of 1/60 s and on a frame count of 1
 * after the first step, so 1.5 s falls on frame 90. The parse and load tests need no engine: they
 * check the error texts, the line numbers in them and how many good steps are kept.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

class InputScriptTest : public EngineFixture {
protected:
    // Parses and queues a script for the coming frames; the fixed name "test.input" is what the
    // log checks below look for. A failed ASSERT leaves this helper alone, not the test that
    // called it, so the test goes on without its script.
    void Play(std::string_view text) {
        InputScript::Result parsed = InputScript::Parse(text, "test.input");
        ASSERT_TRUE(parsed.Ok()) << parsed.ErrorText();
        input.AddScript(std::move(parsed.script));
    }

    // Steps `frames` frames and lists the frame numbers in which `when` held after the input phase.
    std::vector<std::int64_t> FramesWhere(int frames, const std::function<bool()>& when) {
        // Numbers come from the engine's clock, not from the loop, so a call made after 30 frames
        // starts at 31. The predicate runs once Step() has returned and sees the input as that
        // frame left it.
        std::vector<std::int64_t> found;
        for (int i = 0; i < frames; ++i) {
            engine->Step();
            if (when()) found.push_back(engine->GetClock().frameCount);
        }
        return found;
    }

    // Initialized after the EngineFixture base, which has to have built the engine by then. The
    // reference belongs to that first engine: a test that replaces `engine` must use the new
    // engine's own InputSystem instead.
    InputSystem& input = engine->AddSystem<InputSystem>();
};

TEST_F(InputScriptTest, TimedTapLandsOnTheFirstFrameWhoseTimeReachesIt) {
    struct Case {
        const char* line;
        std::int64_t downFrame;
    };
    // At 60 frames a second 1.5 s is exactly frame 90. 0.51 s is 30.6 frames, so frame 30 (0.5 s)
    // is too early and 31 is the first to reach it. Time 0 lands on frame 1, as no earlier frame
    // exists to carry it.
    for (const Case& c : {Case{"at 1.5 tap Fire1", 90}, Case{"at 0.51 tap Fire1", 31}, Case{"at 0 tap Fire1", 1},
                          Case{"frame 45 tap Fire1", 45}}) {
        SCOPED_TRACE(c.line);
        // A new engine puts the clock back to 0 for each case; on a shared one the second case
        // would start 100 frames late.
        engine = std::make_unique<Engine>();
        InputSystem& fresh = engine->AddSystem<InputSystem>();
        fresh.AddScript(InputScript::Parse(c.line, "t").script);
        std::vector<std::int64_t> downs, ups, helds;
        // The latest release is due in frame 91, so 100 steps leave room to catch a stray repeat
        // as well.
        for (int i = 0; i < 100; ++i) {
            engine->Step();
            const std::int64_t frame = engine->GetClock().frameCount;
            if (Input::GetButtonDown("Fire1")) downs.push_back(frame);
            if (Input::GetButtonUp("Fire1")) ups.push_back(frame);
            if (Input::GetButton("Fire1")) helds.push_back(frame);
        }
        EXPECT_EQ(downs, (std::vector<std::int64_t>{c.downFrame}));
        // A tap counts as held in its down frame and no longer in the next, where the up is
        // reported.
        EXPECT_EQ(helds, (std::vector<std::int64_t>{c.downFrame}));
        EXPECT_EQ(ups, (std::vector<std::int64_t>{c.downFrame + 1}));
    }
}

TEST_F(InputScriptTest, TimedStepsFollowUnscaledTimeSoAPauseDoesNotFreezeThem) {
    // With a scale of 0 game time stands still, so steps timed by it would not come due. Unscaled
    // time still reaches 1 s at frame 60 and 2 s at frame 120.
    engine->SetTimeScale(0.0);
    Play("at 1 tap key Escape\nat 2 tap Submit");
    EXPECT_EQ(FramesWhere(130, [] { return Input::GetKeyDown(Key::Escape) || Input::GetButtonDown("Submit"); }),
              (std::vector<std::int64_t>{60, 120}));
    EXPECT_EQ(engine->GetClock().gameTime, 0.0);
    // Both steps have been applied by frame 130, and a script with nothing left to play no longer
    // counts as running.
    EXPECT_FALSE(input.ScriptRunning());
}

TEST_F(InputScriptTest, StepsDueInTheSameFrameApplyInFileOrder) {
    struct Case {
        const char* script;
        bool held, down, up;
    };
    // Press then release within one frame reports both down and up but ends not held. The other
    // way round, the release finds the button already up and reports nothing, so just the press
    // shows. The third case mixes "frame 60" with "at 1", which is the same frame, and the order
    // in the file still decides.
    for (const Case& c : {Case{"at 1 press Jump\nat 1 release Jump", false, true, true},
                          Case{"at 1 release Jump\nat 1 press Jump", true, true, false},
                          Case{"frame 60 press Jump\nat 1 release Jump", false, true, true}}) {
        SCOPED_TRACE(c.script);
        engine = std::make_unique<Engine>();
        InputSystem& fresh = engine->AddSystem<InputSystem>();
        fresh.AddScript(InputScript::Parse(c.script, "t").script);
        // Stops one frame short of 1 s, so the single Step() below is frame 60 and nothing may
        // show before it.
        engine->RunFrames(59);
        EXPECT_FALSE(Input::GetButtonDown("Jump"));
        engine->Step();
        EXPECT_EQ(Input::GetButton("Jump"), c.held);
        EXPECT_EQ(Input::GetButtonDown("Jump"), c.down);
        EXPECT_EQ(Input::GetButtonUp("Jump"), c.up);
    }
}

TEST_F(InputScriptTest, ScriptDrivesAxesKeysAndThePointer) {
    // Also covers what the parser has to put up with: a "\r\n" ending, a blank line, comments
    // after a step, an axis name with spaces, and lines out of time order, since the scroll of
    // frame 10 is written after a step for frame 12. "at 0.5" is frame 30.
    Play("# a walk, a look around and a menu tap\r\n"
         "\n"
         "frame 10 axis Horizontal 1      # strafe right\n"
         "frame 12 axis Horizontal 0\n"
         "frame 10 tap axis Mouse Scroll Wheel -2\n"
         "at 0.5 hold pointer 100 100\n"
         "at 0.5 press key LeftShift\n"
         "frame 31 move pointer 150 90\n"
         "frame 33 release pointer\n"
         "frame 33 release key LeftShift\n"
         "frame 40 tap pointer 960 540\n");

    std::vector<std::int64_t> strafing, scrolling, holding, downs, ups;
    glm::vec2 dragged{0.0f};
    for (int i = 0; i < 45; ++i) {
        engine->Step();
        const std::int64_t frame = engine->GetClock().frameCount;
        // The raw value is compared because the smoothed Horizontal axis ramps up and would not be
        // 1 in frame 10.
        if (Input::GetAxisRaw("Horizontal") == 1.0f) strafing.push_back(frame);
        if (Input::GetAxis("Mouse Scroll Wheel") == -2.0f) scrolling.push_back(frame);
        if (Input::PointerHeld() && Input::GetKey(Key::LeftShift)) holding.push_back(frame);
        if (Input::PointerDown()) downs.push_back(frame);
        if (Input::PointerUp()) ups.push_back(frame);
        // The delta covers one frame's movement, so it has to be picked up in frame 31 itself:
        // (150, 90) minus (100, 100) gives (50, -10).
        if (frame == 31) dragged = Input::PointerDelta();
    }
    EXPECT_EQ(strafing, (std::vector<std::int64_t>{10, 11}));
    EXPECT_EQ(scrolling, (std::vector<std::int64_t>{10}));
    // Both releases are due in frame 33, which leaves 30 to 32 as the frames with pointer and key
    // held together.
    EXPECT_EQ(holding, (std::vector<std::int64_t>{30, 31, 32}));
    EXPECT_EQ(downs, (std::vector<std::int64_t>{30, 40}));
    EXPECT_EQ(ups, (std::vector<std::int64_t>{33, 41}));
    EXPECT_EQ(dragged, glm::vec2(50, -10));
    // The pointer stays where the last tap put it, even after its release in frame 41.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(960, 540));
}

TEST_F(InputScriptTest, StepsAlreadyPastApplyOnTheNextFrameAndAreLogged) {
    // Puts the clock at 0.5 s, well past the 0.1 s (frame 6) asked for. The late step is not
    // dropped but applied in the next frame, 31.
    Frames(30);
    Play("\nat 0.1 press Fire1");
    EXPECT_EQ(FramesWhere(3, [] { return Input::GetButtonDown("Fire1"); }), (std::vector<std::int64_t>{31}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Input script test.input:2: press Fire1"));
}

TEST_F(InputScriptTest, AResizeStepGivesTheScreenItsNewSizeOnItsFrame) {
    // The resize step acts on the engine's Screen, so one has to be added before the step comes
    // due.
    Screen& screen = engine->AddSystem<Screen>();
    Play("frame 3 resize 900 1100\n");
    EXPECT_EQ(FramesWhere(5, [] { return Screen::Size() == glm::vec2(900, 1100); }),
              (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Input script test.input:1: resize 900 1100"));

    // On a high-density screen the window's units are two pixels each.
    screen.SetDpiScale(2.0f);
    // Five frames have run, so frame 7 is the second of the next two. With a scale of 2, 640 x 360
    // window units become 1280 x 720 pixels.
    Play("frame 7 resize 640 360\n");
    Frames(2);
    EXPECT_EQ(Screen::Size(), glm::vec2(1280, 720));

    // With a window, the window is resized, and the screen follows what the window reports.
    std::vector<glm::vec2> asked;
    // Once a resizer is set, the step hands it the size and leaves Screen::Size() alone. The size
    // arrives in window units as written in the script, not multiplied by the scale of 2.
    screen.SetResizer([&](glm::vec2 size) { asked.push_back(size); });
    Play("frame 9 resize 720 1280\n");
    Frames(2);
    EXPECT_EQ(asked, (std::vector<glm::vec2>{{720, 1280}}));
    EXPECT_EQ(Screen::Size(), glm::vec2(1280, 720)) << "not until the window says so";
}

TEST_F(InputScriptTest, AResizeWithoutAScreenIsReportedAndChangesNothing) {
    // No Screen is added here, so the step has nothing to act on and Screen::Size() goes on
    // answering its default of 1920 x 1080.
    Play("frame 1 resize 900 1100\n");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No screen to resize"));
    EXPECT_EQ(Screen::Size(), glm::vec2(1920, 1080));
}

TEST(InputScriptParse, BadLinesNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Messages are matched as substrings, so long lists of names can be cut short and need no edit
    // when names are added at their end. Words of an axis name run up to the last word of the
    // line, which is why "Mouse Scroll 1" is read as the axis 'Mouse Scroll'. "nan" needs a case
    // of its own because common number parsers accept it.
    const Case cases[] = {
        {"tap Fire1", "expected 'at <seconds>' or 'frame <number>' at the start of the line, found 'tap'"},
        {"at soon tap Fire1", "'at' needs a time in seconds, a number of 0 or more, found 'soon'"},
        {"at -1 tap Fire1", "'at' needs a time in seconds"},
        {"at nan tap Fire1", "'at' needs a time in seconds"},
        {"frame 0 tap Fire1", "'frame' needs a frame number, 1 or more, found '0'"},
        {"frame 2.5 tap Fire1", "'frame' needs a frame number"},
        {"at 1", "expected an action after the time (press, hold, release, tap, axis, move, resize, background or foreground), found the end of the line"},
        {"at 1 jump", "expected an action after the time (press, hold, release, tap, axis, move, resize, background or foreground), found 'jump'"},
        {"at 1 tap", "'tap' needs a button (Fire1, Fire2, Jump"},
        {"at 1 tap Fier1", "unknown button 'Fier1'; expected one of Fire1, Fire2, Jump, Use"},
        {"at 1 press key Esc", "unknown key 'Esc'; expected one of Escape, E, Alpha1"},
        {"at 1 release key", "missing key name; expected one of Escape"},
        {"at 1 tap pointer 10", "expected the pointer's y in screen pixels, found the end of the line"},
        {"at 1 tap pointer left 10", "expected the pointer's x in screen pixels, found 'left'"},
        {"at 1 axis Horizontal", "expected an axis name and a value, e.g. 'axis Horizontal 1'"},
        {"at 1 axis Sideways 1", "unknown axis 'Sideways'; expected one of Horizontal, Vertical, Mouse X"},
        {"at 1 axis Mouse Scroll 1", "unknown axis 'Mouse Scroll'"},
        {"at 1 axis Horizontal full", "expected a number for the value of axis 'Horizontal', found 'full'"},
        {"at 1 press axis Horizontal 1", "'press axis' is not an event"},
        {"at 1 tap Fire1 twice", "unexpected 'twice' after 'tap Fire1'"},
        {"at 1 release pointer 5 5", "unexpected '5' after 'release pointer'"},
        {"at 1 move 5 5", "'move' needs 'pointer <x> <y>', found '5'"},
        {"at 1 resize", "'resize' needs a width, a whole number of 1 or more, found the end of the line"},
        {"at 1 resize 900", "'resize' needs a height, a whole number of 1 or more, found the end of the line"},
        {"at 1 resize 0 1100", "'resize' needs a width, a whole number of 1 or more, found '0'"},
        {"at 1 resize 900.5 1100", "'resize' needs a width"},
        {"at 1 resize 900 tall", "'resize' needs a height, a whole number of 1 or more, found 'tall'"},
        {"at 1 resize 900 1100 600", "unexpected '600' after 'resize <width> <height>'"},
        {"at 1 background now", "unexpected 'now' after 'background'"},
        {"at 1 foreground 2", "unexpected '2' after 'foreground'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes second, behind a good one, so each case also proves that the line
        // number is right and that one error does not discard the other steps.
        const auto parsed = InputScript::Parse(std::string("at 0 tap Fire1\n") + c.line + "\n", "levels/bad.input");
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_EQ(parsed.errors[0].line, 2);
        const std::string text = parsed.errors[0].ToString();
        // rfind with position 0 can match at the start alone, so this tests for a prefix.
        EXPECT_EQ(text.rfind("levels/bad.input:2: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_EQ(parsed.script.Steps().size(), 1u) << "the good line is kept";
    }
}

TEST(InputScriptParse, EveryBadLineIsReportedAndCommentsAndBlanksAreNot) {
    const auto parsed = InputScript::Parse("# header\n\nat 1 tap Fire1 # fine\nat x tap Fire1\n   \nframe 3 boom\n", "s");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].line, 4);
    EXPECT_EQ(parsed.errors[1].line, 6);
    EXPECT_EQ(parsed.script.Steps().size(), 1u);
    EXPECT_EQ(parsed.ErrorText().find("s:4: "), 0u);
}

TEST(InputScriptParse, ErrorsQuoteTheScriptEscapedAndCut) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {std::string("at 1 tap Fi\0re1", 15), "unknown button 'Fi\\x00re1'"},
        {"at 1 tap \x1b[2J\x1b]0;owned\x07", "unknown button '\\x1b[2J\\x1b]0;owned\\x07'"},
        {"at 1 tap \xc2\x9b" "31m", "unknown button '\\u009b31m'"},
        {"at 1 tap \x9b" "31m", "unknown button '\\x9b31m'"},
        {"at soon\x01 tap Fire1", "found 'soon\\x01'"},
        {"at 1 tap " + std::string(1 << 20, 'F'), "unknown button '" + std::string(64, 'F') + "...(1048512 more bytes)'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto parsed = InputScript::Parse(c.line, "bad.input");
        ASSERT_EQ(parsed.errors.size(), 1u);
        const std::string text = parsed.errors[0].ToString();
        EXPECT_NE(text.find(c.message), std::string::npos) << text.substr(0, 300);
        // Even for a line of a megabyte the message has to stay short enough for a log.
        EXPECT_LT(text.size(), 400u);
        // Where char is signed, bytes from 0x80 up are negative; the first test keeps them from
        // being taken for control bytes.
        for (const char byte : text) EXPECT_FALSE(byte >= 0 && byte < 0x20) << "a raw control byte in " << text;
    }
    // The file's name is outside text too.
    const auto named = InputScript::Parse("boom", "evil\nname.input");
    ASSERT_EQ(named.errors.size(), 1u);
    EXPECT_EQ(named.errors[0].ToString().rfind("evil\\x0aname.input:1: ", 0), 0u) << named.errors[0].ToString();
}

TEST(InputScriptLoad, AFolderIsRefusedNotPlayedAsAnEmptyScript) {
    const std::filesystem::path folder = ::testing::TempDir();
    // On some platforms a folder opens like a file and then yields no text, which would pass for a
    // script without steps. The error concerns the path as a whole, so it carries no line number.
    const auto loaded = InputScript::Load(folder);
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_EQ(loaded.errors[0].ToString(), folder.string() + ": is a folder, not an input script");
}

TEST(InputScriptLoad, ReadsAFileAndNamesAMissingOne) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "hh_input_script_load.input";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << "at 1 tap key E\nat 2 tap Use\n";
    const auto loaded = InputScript::Load(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.ErrorText();
    EXPECT_EQ(loaded.script.Steps().size(), 2u);
    EXPECT_EQ(loaded.script.SourceName(), path.string());
    std::filesystem::remove(path);

    // The same path, now removed, serves as the missing file, so the two results differ by the
    // file's presence alone.
    const auto missing = InputScript::Load(path);
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].ToString(), path.string() + ": cannot open the input script");
}

}  // namespace
}  // namespace hh::test
