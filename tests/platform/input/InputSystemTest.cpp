/*
 * Drives the InputSystem directly, without scripts, and reads the result through the static Input
 * and Screen calls. Press, release, tap, axis and pointer calls are queued and show once the
 * engine runs its next frame, so the tests alternate between calling the system and stepping.
 * Buttons, keys and the pointer share one table of controls, so the same checks run on all three.
 * The last tests cover the screen's view of the pointer, the answers given when no input system or
 * engine exists, and the names of keys.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

class InputSystemTest : public EngineFixture {
protected:
    InputSystem& input = engine->AddSystem<InputSystem>();
};

// One control seen through the façade, so the same frame-by-frame story can be told of each.
struct Control {
    // Shown by SCOPED_TRACE, so a failure in a shared loop tells which control it came from.
    const char* name;
    // The three actions take the system as an argument, because the table outlives the fixture of
    // a single test. The three queries below need none, as they go through the static façade.
    std::function<void(InputSystem&)> press;
    std::function<void(InputSystem&)> release;
    std::function<void(InputSystem&)> tap;
    std::function<bool()> held;
    std::function<bool()> down;
    std::function<bool()> up;

    // "H" held, "D" down this frame, "U" up this frame, "-" for each that is not.
    std::string Now() const {
        // Position carries the meaning: "HD-" is held and just gone down, "--U" is released in
        // this frame.
        return std::string(held() ? "H" : "-") + (down() ? "D" : "-") + (up() ? "U" : "-");
    }
};

const std::vector<Control>& Controls() {
    // Built on the first call and shared by later ones. That works because the lambdas capture
    // nothing and keep no hold on an engine or system.
    static const std::vector<Control> controls{
        {"button Fire1", [](InputSystem& i) { i.Press("Fire1"); }, [](InputSystem& i) { i.Release("Fire1"); },
         [](InputSystem& i) { i.Tap("Fire1"); }, [] { return Input::GetButton("Fire1"); },
         [] { return Input::GetButtonDown("Fire1"); }, [] { return Input::GetButtonUp("Fire1"); }},
        {"key Escape", [](InputSystem& i) { i.PressKey(Key::Escape); }, [](InputSystem& i) { i.ReleaseKey(Key::Escape); },
         [](InputSystem& i) { i.TapKey(Key::Escape); }, [] { return Input::GetKey(Key::Escape); },
         [] { return Input::GetKeyDown(Key::Escape); }, [] { return Input::GetKeyUp(Key::Escape); }},
        {"pointer", [](InputSystem& i) { i.PointerDown({10, 20}); }, [](InputSystem& i) { i.PointerUp(); },
         [](InputSystem& i) { i.TapPointer({10, 20}); }, [] { return Input::PointerHeld(); },
         [] { return Input::PointerDown(); }, [] { return Input::PointerUp(); }},
    };
    return controls;
}

TEST_F(InputSystemTest, DownAndUpLastExactlyOneFrameWithHeldInBetween) {
    // The controls take turns on one engine. Each ends at "---", so the next starts with nothing
    // held.
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> frames;
        c.press(input);
        // The first entry is read before any step and must be "---": a press waits for the input
        // phase and does not change the answers at once.
        frames.push_back(c.Now());  // nothing before the next frame takes it in
        for (int i = 0; i < 3; ++i) {
            engine->Step();
            frames.push_back(c.Now());
        }
        // The release waits in the same way, so "--U" comes with the following step and is gone
        // one step later.
        c.release(input);
        for (int i = 0; i < 2; ++i) {
            engine->Step();
            frames.push_back(c.Now());
        }
        EXPECT_EQ(frames, (std::vector<std::string>{"---", "HD-", "H--", "H--", "--U", "---"}));
    }
}

TEST_F(InputSystemTest, TapGoesDownInOneFrameAndUpInTheNext) {
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> frames;
        // No release is called: the tap brings its own in the second frame. The third frame shows
        // that nothing is left over.
        c.tap(input);
        for (int i = 0; i < 3; ++i) {
            engine->Step();
            frames.push_back(c.Now());
        }
        EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "--U", "---"}));
    }
}

TEST_F(InputSystemTest, UpdateSeesAPressInTheFrameItHappensAndOnlyOnce) {
    // Reads the button from a component's Update, as game code does. This holds as long as the
    // input phase runs before Update within a frame; the other way round the press would show a
    // frame late.
    struct JumpCounter : Component {
        std::vector<std::int64_t> downFrames;
        void Update() override {
            if (Input::GetButtonDown("Jump")) downFrames.push_back(Time::FrameCount());
        }
    };
    auto& counter = engine->CreateObject("counter").AddComponent<JumpCounter>();
    Frames(2);
    // Two frames have run, so the press is taken in by frame 3. The ten frames held after it would
    // add more entries if down were to last longer than one.
    input.Press("Jump");
    Frames(10);
    input.Release("Jump");
    Frames(2);
    EXPECT_EQ(counter.downFrames, (std::vector<std::int64_t>{3}));
}

TEST_F(InputSystemTest, UnknownNamesWarnOnceEachAndAnswerNothing) {
    // The press and the three queries below all use the unknown name, yet one warning is expected
    // in total. Without that limit, a misspelt name polled in Update would fill the log frame
    // after frame.
    input.Press("Fier1");
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Fier1"));
    EXPECT_FALSE(Input::GetButtonDown("Fier1"));
    EXPECT_FALSE(Input::GetButtonUp("Fier1"));
    EXPECT_EQ(Input::GetAxis("Horizontl"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0.0f);

    EXPECT_EQ(log.Count(LogLevel::Warning, "'Fier1'"), 1);
    // GetAxis and GetAxisRaw share a single warning for the same name.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Horizontl'"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "known: Fire1, Fire2"));
}

TEST_F(InputSystemTest, MovementAxesRampInUnscaledTimeWhileRawFollowsAtOnce) {
    engine->SetTimeScale(0.0);  // a paused game still eases its sticks
    input.SetAxis("Horizontal", 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis moves 3 units a second, which is 3/60 = 0.05 in one frame. Ten frames give 0.5, and
    // the limit of 1 is reached after 20.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    // Thirty frames in total would make 1.5, so this checks that the ramp stops at the value that
    // was set.
    Frames(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    input.SetAxis("Horizontal", -1.0f);  // reversing starts again from 0, not from +1
    Frames(1);
    // Ramping down from +1 would give 0.95 here. Dropping to 0 first and then taking one step
    // gives -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);

    input.SetAxis("Horizontal", 0.0f);
    Frames(1);
    // The way back from -0.05 is no longer than one step, so a single frame reaches 0 without
    // passing it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputSystemTest, LookAxesKeepTheirValueAndATappedAxisLastsOneFrame) {
    // Mouse X does not ramp: the full 4 shows in the first frame and stays until it is set again.
    // The tapped axis goes back to 0 by itself.
    input.SetAxis("Mouse X", 4.0f);
    input.TapAxis("Mouse Scroll Wheel", -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 0.0f);
}

TEST_F(InputSystemTest, PointerReportsPositionMovementAndTouches) {
    // Gives the pointer an earlier position, so that the touch at (100, 200) has something to jump
    // from. Without the rule checked below, its delta would be (-400, -300).
    input.PointerMove({500, 500});
    Frames(1);
    input.PointerDown({100, 200});
    Frames(1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0, 0)) << "a new touch does not jump from the last position";
    EXPECT_EQ(Input::TouchCount(), 1);

    input.PointerMove({130, 180});
    Frames(1);
    // Movement is measured from the position in the previous frame: (130, 180) minus (100, 200).
    // The next frame has no move and reports 0 again.
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(30, -20));
    Frames(1);
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0, 0));

    input.PointerUp();
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    // Lifting the touch ends the count but keeps the last position.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(130, 180));
}

// A service added ahead of the input system that reads the pointer in its own input phase, as the
// canvas does.
struct PointerProbe : EngineSystem {
    // A copy taken during the input phase, so the test can look at it after the frame has ended.
    ScreenPointer seen;
    void OnInput() override { seen = Screen::Pointer(); }
};

using ScreenPointerTest = EngineFixture;

TEST_F(ScreenPointerTest, TheScreenAnswersThisFramesPointerWhateverTheOrderOfServices) {
    // The probe has to be added before the input system. The other way round, the input would
    // already be taken in when the probe asks, and the test would no longer show that asking the
    // screen brings it up to date.
    const PointerProbe& probe = engine->AddSystem<PointerProbe>();
    InputSystem& input = engine->AddSystem<InputSystem>();
    input.PointerDown({120, 200});
    // The scroll in the screen's answer comes from this axis. A tap lasts one frame, so the second
    // frame reads 0.
    input.TapAxis("Mouse Scroll Wheel", -1);
    Frames(1);
    EXPECT_TRUE(probe.seen.down) << "the input is taken in when the screen is asked";
    EXPECT_TRUE(probe.seen.held);
    EXPECT_FALSE(probe.seen.up);
    EXPECT_EQ(probe.seen.position, glm::vec2(120, 200));
    EXPECT_EQ(probe.seen.scroll, -1.0f);

    input.PointerUp();
    Frames(1);
    EXPECT_TRUE(probe.seen.up);
    EXPECT_FALSE(probe.seen.held);
    EXPECT_FALSE(probe.seen.down);
    EXPECT_EQ(probe.seen.scroll, 0.0f);
}

using NoInputSystemTest = EngineFixture;

TEST_F(NoInputSystemTest, EverythingAnswersNothingWithoutAnInputSystemOrEngine) {
    // Counts down because the engine can be removed but not brought back: the first pass has an
    // engine without an input system, the second has no engine at all.
    for (int withEngine = 1; withEngine >= 0; --withEngine) {
        SCOPED_TRACE(withEngine ? "engine without input system" : "no engine");
        // The log is the fixture's own and can still be read once the engine is gone.
        if (!withEngine) engine.reset();
        EXPECT_FALSE(Input::GetButton("Fire1"));
        // A name no system knows is also answered quietly here, since there is no list of names to
        // check it against.
        EXPECT_FALSE(Input::GetButtonDown("Nonsense"));
        EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_FALSE(Input::PointerHeld());
        EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_EQ(Screen::Size(), glm::vec2(1920, 1080));
        EXPECT_FALSE(Screen::Pointer().held);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsNameAndOthersAreUnknown) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // The cast relies on the values of Key running from 0 to kKeyCount - 1 without gaps. A key
        // without a name of its own, or two keys sharing one, would fail the round trip.
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
    // Names match by exact case, so "escape" is not Escape, and an unknown name gives nullopt
    // instead of some default key.
    EXPECT_EQ(KeyFromName("escape"), std::nullopt);
    EXPECT_EQ(KeyFromName("Back"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace hh::test
