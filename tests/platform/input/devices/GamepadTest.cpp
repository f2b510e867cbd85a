/*
 * Feeds hand-built controller events into a headless engine and reads the outcome back through the
 * static Input queries. An event goes in through Send or Apply, and a frame must run before a
 * check can see it. Stick and trigger values stay in force until another event replaces them, so a
 * case has to overwrite or release what the one before it left. Down and up flags are checked
 * straight after the Apply that causes them, because they belong to that one frame.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace hh::test {
namespace {

using GamepadTest = DeviceFixture;

TEST_F(GamepadTest, TheLeftStickMovesOutsideItsDeadZoneStretchedBackOverTheWholeRange) {
    // The dead zone is a fifth of the travel; what lies beyond it is spread over 0..1 again.
    struct Case {
        float x, y;  // as SDL gives them: y down
        glm::vec2 move;
    };
    // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The zone is round:
    // 0.12 on both axes is a push of about 0.17, still inside, while (0.6, -0.8) has length 1 and
    // keeps its direction. Cut axis by axis it would come out as (0.5, 0.75).
    const std::vector<Case> cases{
        {0.1f, 0.0f, {0, 0}},
        {0.19f, 0.0f, {0, 0}},
        {0.6f, 0.0f, {0.5f, 0}},
        {1.0f, 0.0f, {1, 0}},
        {-1.0f, 0.0f, {-1, 0}},
        {0.0f, -1.0f, {0, 1}},  // pushed away from the player: forward
        {0.0f, 0.6f, {0, -0.5f}},
        {0.12f, 0.12f, {0, 0}},  // each axis small and the push too
        {0.6f, -0.8f, {0.6f, 0.8f}},  // a full diagonal push reaches the rim
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Both axes go out before the frame, so that no value from the last case mixes with this
        // one.
        Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x));
        Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y));
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.move.x, 1e-3f);
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.move.y, 1e-3f);
    }
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(GamepadTest, TheRightStickTurnsTheViewEveryFrameItIsHeldAtItsRatePerSecond) {
    Apply(sdl::PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f));
    // 60 a second, at 1/60 s a frame.
    for (int frame = 0; frame < 3; ++frame) {
        // No event is sent inside the loop: the stick's last value has to go on turning the view
        // by itself.
        EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 1.0f, 1e-4f);
        Frame();
    }
    Apply(sdl::PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f));
    EXPECT_GT(Input::GetAxisRaw("Mouse Y"), 0.0f) << "the stick pushed up looks up";
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.15f));
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "a resting thumb inside the dead zone turns nothing";
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), 0.0f);
}

TEST_F(GamepadTest, TriggersFireOncePulledPastHalfWay) {
    struct Case {
        SDL_GameControllerAxis trigger;
        const char* button;
    };
    for (const Case c : {Case{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Fire1"}, Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Fire2"}}) {
        SCOPED_TRACE(c.button);
        // 0.4 stops short of half way, 0.6 crosses it, and 0.9 only pulls further, so it must not
        // count as a second press.
        Apply(sdl::PadAxis(c.trigger, 0.4f));
        EXPECT_FALSE(Input::GetButton(c.button));
        Apply(sdl::PadAxis(c.trigger, 0.6f));
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        Apply(sdl::PadAxis(c.trigger, 0.9f));
        EXPECT_TRUE(Input::GetButton(c.button));
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        Apply(sdl::PadAxis(c.trigger, 0.1f));
        EXPECT_TRUE(Input::GetButtonUp(c.button));
    }
}

TEST_F(GamepadTest, EachPadButtonPressesItsButtonOrKey) {
    struct Case {
        SDL_GameControllerButton pad;
        std::optional<InputButton> button;
        std::optional<Key> key;
        glm::vec2 move;
    };
    using enum InputButton;
    const std::vector<Case> cases{
        {SDL_CONTROLLER_BUTTON_A, Jump, {}, {}},
        {SDL_CONTROLLER_BUTTON_B, Crouch, {}, {}},
        {SDL_CONTROLLER_BUTTON_X, Use, {}, {}},
        {SDL_CONTROLLER_BUTTON_Y, CameraToggle, {}, {}},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, Sprint, {}, {}},
        {SDL_CONTROLLER_BUTTON_START, Pause, {}, {}},
        {SDL_CONTROLLER_BUTTON_BACK, {}, Key::Escape, {}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {}, {}, {0, 1}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {}, {}, {-1, 0}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.pad));
        Apply(sdl::PadButton(c.pad, true));
        for (std::size_t i = 0; i < kInputButtonCount; ++i) {
            const auto b = static_cast<InputButton>(i);
            // An empty optional equals no button, so for the d-pad, Back and the shoulder every
            // named button has to be up.
            EXPECT_EQ(Input::GetButton(InputButtonName(b)), c.button == b) << InputButtonName(b);
        }
        if (c.key) { EXPECT_TRUE(Input::GetKeyDown(*c.key)); }
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.move.x);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.move.y);
        Apply(sdl::PadButton(c.pad, false));
        if (c.button) { EXPECT_TRUE(Input::GetButtonUp(InputButtonName(*c.button))); }
        if (c.key) { EXPECT_TRUE(Input::GetKeyUp(*c.key)); }
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    }
}

TEST_F(GamepadTest, APadPulledOutLetsGoOfWhatItHeldButNotOfWhatOtherPadsHold) {
    // Pads 1 and 2 both hold A, while the trigger and the stick belong to pad 1 alone.
    Send(sdl::PadButton(SDL_CONTROLLER_BUTTON_A, true, 1));
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, 1));
    Send(sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f, 1));
    Send(sdl::PadButton(SDL_CONTROLLER_BUTTON_A, true, 2));
    Frame();
    ASSERT_TRUE(Input::GetButton("Fire1"));
    // No button-up or axis event comes with the removal, so the feeder must remember what pad 1
    // held.
    Apply(sdl::PadRemoved(1));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetButton("Jump")) << "the other pad still holds A";
}

}  // namespace
}  // namespace hh::test
