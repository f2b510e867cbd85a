/*
 * Checks how keyboard, mouse and window events become keys, named buttons, movement, look and the
 * pointer. Events enter the SDL feeder through Send or Apply, the next frame applies them, and the
 * helpers below gather the result from Input. Several devices can hold one named button, so much
 * of this is about who still holds it when one of them lets go. The pointer tests also depend on
 * the screen's size and DPI scale, which turn window coordinates counted from the top into screen
 * pixels counted from the bottom.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hh::test {
namespace {

// Collects whole sets of held keys and buttons, so that one comparison shows both that the right
// one is down and that nothing else is.
class KeyboardMouseTest : public DeviceFixture {
protected:
    // Every named button held this frame, to prove a key presses what it should and nothing more.
    static std::vector<InputButton> HeldButtons() {
        // The scan runs in enum order, so the list does not depend on the order of the presses.
        std::vector<InputButton> held;
        for (std::size_t i = 0; i < kInputButtonCount; ++i)
            if (Input::GetButton(InputButtonName(static_cast<InputButton>(i)))) held.push_back(static_cast<InputButton>(i));
        return held;
    }
    static std::vector<Key> HeldKeys() {
        std::vector<Key> held;
        for (std::size_t i = 0; i < kKeyCount; ++i)
            if (Input::GetKey(static_cast<Key>(i))) held.push_back(static_cast<Key>(i));
        return held;
    }
    static glm::vec2 Move() { return {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")}; }
    static glm::vec2 Look() { return {Input::GetAxisRaw("Mouse X"), Input::GetAxisRaw("Mouse Y")}; }
};

TEST_F(KeyboardMouseTest, EachKeyPressesItsKeyItsButtonAndItsMovementOnly) {
    struct Case {
        SDL_Scancode scancode;
        // Empty where the scancode has no Key of its own: P, for one, presses only the Pause
        // button.
        std::optional<Key> key;
        std::optional<InputButton> button;
        glm::vec2 move;
    };
    using enum InputButton;
    const std::vector<Case> cases{
        {SDL_SCANCODE_W, Key::W, {}, {0, 1}},
        {SDL_SCANCODE_S, Key::S, {}, {0, -1}},
        {SDL_SCANCODE_A, Key::A, {}, {-1, 0}},
        {SDL_SCANCODE_D, Key::D, {}, {1, 0}},
        {SDL_SCANCODE_UP, Key::UpArrow, {}, {0, 1}},
        {SDL_SCANCODE_DOWN, Key::DownArrow, {}, {0, -1}},
        {SDL_SCANCODE_LEFT, Key::LeftArrow, {}, {-1, 0}},
        {SDL_SCANCODE_RIGHT, Key::RightArrow, {}, {1, 0}},
        {SDL_SCANCODE_E, Key::E, Use, {}},
        {SDL_SCANCODE_F, Key::F, Fire1, {}},
        {SDL_SCANCODE_SPACE, Key::Space, Jump, {}},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift, Sprint, {}},
        {SDL_SCANCODE_RSHIFT, {}, Sprint, {}},
        {SDL_SCANCODE_C, Key::C, Crouch, {}},
        {SDL_SCANCODE_TAB, Key::Tab, CameraToggle, {}},
        {SDL_SCANCODE_P, {}, Pause, {}},
        {SDL_SCANCODE_RETURN, Key::Return, Submit, {}},
        {SDL_SCANCODE_KP_ENTER, Key::Return, Submit, {}},
        {SDL_SCANCODE_BACKSPACE, {}, Cancel, {}},
        {SDL_SCANCODE_ESCAPE, Key::Escape, {}, {}},
        {SDL_SCANCODE_AC_BACK, Key::Escape, {}, {}},  // the phone's back key
        {SDL_SCANCODE_1, Key::Alpha1, {}, {}},
        {SDL_SCANCODE_2, Key::Alpha2, {}, {}},
        {SDL_SCANCODE_3, Key::Alpha3, {}, {}},
        {SDL_SCANCODE_4, Key::Alpha4, {}, {}},
        {SDL_SCANCODE_5, Key::Alpha5, {}, {}},
        {SDL_SCANCODE_Q, Key::Q, {}, {}},
        {SDL_SCANCODE_Z, Key::Z, {}, {}},
        {SDL_SCANCODE_R, Key::R, {}, {}},
        {SDL_SCANCODE_G, Key::G, {}, {}},
        {SDL_SCANCODE_F11, Key::F11, {}, {}},
        {SDL_SCANCODE_M, {}, {}, {}},  // not the game's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        // The optional becomes a list of one entry or none, to be compared with everything held.
        const std::vector<Key> keys = c.key ? std::vector<Key>{*c.key} : std::vector<Key>{};
        const std::vector<InputButton> buttons = c.button ? std::vector<InputButton>{*c.button} : std::vector<InputButton>{};

        Apply(sdl::Key(c.scancode, true));
        EXPECT_EQ(HeldKeys(), keys);
        EXPECT_EQ(HeldButtons(), buttons);
        EXPECT_EQ(Move(), c.move);
        if (c.key) { EXPECT_TRUE(Input::GetKeyDown(*c.key)); }
        if (c.button) { EXPECT_TRUE(Input::GetButtonDown(InputButtonName(*c.button))); }

        // Let go before the next case: the two shifts share Sprint and the two enter keys share
        // Return, so a key left down would hide a failure in its twin.
        Apply(sdl::Key(c.scancode, false));
        EXPECT_EQ(HeldKeys(), std::vector<Key>{});
        EXPECT_EQ(HeldButtons(), std::vector<InputButton>{});
        EXPECT_EQ(Move(), glm::vec2(0.0f));
        if (c.key) { EXPECT_TRUE(Input::GetKeyUp(*c.key)); }
        if (c.button) { EXPECT_TRUE(Input::GetButtonUp(InputButtonName(*c.button))); }
    }
}

TEST_F(KeyboardMouseTest, AButtonHeldTwiceIsLetGoWithTheLastHolderAndRepeatsDoNotPressAgain) {
    Apply(sdl::Key(SDL_SCANCODE_LSHIFT, true));
    Apply(sdl::Key(SDL_SCANCODE_RSHIFT, true));
    // The repeat must not count as another holder. Three presses against the two releases below
    // would leave Sprint held for good.
    Apply(sdl::Key(SDL_SCANCODE_LSHIFT, true, true));  // auto-repeat
    EXPECT_TRUE(Input::GetButton("Sprint"));
    EXPECT_FALSE(Input::GetButtonDown("Sprint"));

    Apply(sdl::Key(SDL_SCANCODE_LSHIFT, false));
    EXPECT_TRUE(Input::GetButton("Sprint")) << "the right shift still holds it";
    EXPECT_FALSE(Input::GetButtonUp("Sprint"));
    Apply(sdl::Key(SDL_SCANCODE_RSHIFT, false));
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));

    // Releases of keys and buttons this feeder never saw go down (pressed while another window had
    // the focus) let go of nothing that something else holds.
    Apply(sdl::PadButton(SDL_CONTROLLER_BUTTON_X, true));
    // Only the pad holds Use here. If a release were taken off a plain count of holders, this one
    // would bring it from 1 to 0 and let go of the pad's press.
    Apply(sdl::Key(SDL_SCANCODE_E, false));
    EXPECT_TRUE(Input::GetButton("Use"));
    Apply(sdl::Key(SDL_SCANCODE_F, true));
    // The same with the mouse: F holds Fire1, and the left button was never seen going down.
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, false, 10, 10));
    EXPECT_TRUE(Input::GetButton("Fire1"));
}

TEST_F(KeyboardMouseTest, OpposedKeysCancelAndTwoKeysOneWayMakeOneFullPush) {
    Apply(sdl::Key(SDL_SCANCODE_W, true));
    Apply(sdl::Key(SDL_SCANCODE_UP, true));
    // Two keys the same way give 1, not 2.
    EXPECT_EQ(Move(), glm::vec2(0, 1));
    Apply(sdl::Key(SDL_SCANCODE_S, true));
    // W and Up are both still down against S alone. A direction counts as held or not, so this is
    // 1 - 1 = 0, where counting keys would give 2 - 1 = 1.
    EXPECT_EQ(Move(), glm::vec2(0, 0));
    Apply(sdl::Key(SDL_SCANCODE_W, false));
    Apply(sdl::Key(SDL_SCANCODE_UP, false));
    Apply(sdl::Key(SDL_SCANCODE_D, true));
    // S is still down from before. The raw axes are not shortened on a diagonal, so both stay at
    // full strength.
    EXPECT_EQ(Move(), glm::vec2(1, -1));
}

TEST_F(KeyboardMouseTest, AKeyPressedAndLetGoBetweenTwoFramesIsDownAndUpInOneFrame) {
    Send(sdl::Key(SDL_SCANCODE_E, true));
    // No frame runs between the two events. Both edges must survive to the next frame, although
    // the key is already up when it is read.
    Send(sdl::Key(SDL_SCANCODE_E, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
    EXPECT_TRUE(Input::GetButtonDown("Use"));
    EXPECT_FALSE(Input::GetButton("Use"));
    // One more frame without events clears the edges.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::E));
}

TEST_F(KeyboardMouseTest, LosingTheWindowFocusLetsGoOfEverythingHeld) {
    screen.SetSize({1000, 500});
    Send(sdl::Key(SDL_SCANCODE_W, true));
    Send(sdl::Key(SDL_SCANCODE_E, true));
    Send(sdl::MouseButton(SDL_BUTTON_LEFT, true, 10, 10));
    Frame();
    // Without something held first, the releases checked below would prove nothing.
    ASSERT_TRUE(Input::PointerHeld());
    // This single event stands in for the key-ups and the button-up, which are not sent.
    Apply(sdl::Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Input::GetKeyUp(Key::E));
    EXPECT_TRUE(Input::GetButtonUp("Use"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Move(), glm::vec2(0.0f));

    // The key-ups that went to the other window arrive late, or never; a late one changes nothing.
    Apply(sdl::Key(SDL_SCANCODE_W, false));
    // W was already let go with the focus, so its late key-up must not make a second release.
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

TEST_F(KeyboardMouseTest, ALeftClickInTheWorldFiresAndOnAButtonOnlyClicksIt) {
    screen.SetSize({1000, 500});
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& object = MakeBox(canvas, "Menu", {1000, 500}, {400, 200});  // canvas units: about half a pixel each
    object.AddComponent<Image>();
    int clicks = 0;
    // The listener counts through a reference to the local, so clicks has to outlive the frames
    // that may call it.
    object.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    // Mouse rows count from the top; the pointer's from the bottom.
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, true, 99, 49));
    EXPECT_TRUE(Input::PointerDown());
    // The pointer sits in the middle of the pixel: 99 + 0.5 across, and 500 - (49 + 0.5) = 450.5
    // up from the bottom.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(99.5f, 450.5f));
    EXPECT_EQ(Input::TouchCount(), 0) << "a mouse is not a touch";
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, false, 99, 49));
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));

    const glm::vec2 menu = object.GetComponent<RectTransform>()->ScreenRect().Center();
    // Turned back into mouse rows from the top, since ScreenRect counts from the bottom like the
    // pointer.
    const int x = static_cast<int>(menu.x), y = static_cast<int>(500 - menu.y);
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, true, x, y));
    EXPECT_TRUE(Input::PointerDown());
    // The pointer goes down as usual, but the press belongs to the button under it and must not
    // reach the world as a shot.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, false, x, y));
    EXPECT_EQ(clicks, 1);
    // Fire1 was never pressed by this click, so letting go must not report a release either.
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
}

TEST_F(KeyboardMouseTest, MouseCoordinatesAreScaledFromTheWindowToTheScreen) {
    screen.SetSize({1000, 500});
    screen.SetDpiScale(2.0f);  // a high-density screen: two pixels a window unit
    Apply(sdl::MouseMotion(100, 50, 1, 1));
    // (100 + 0.5) * 2 = 201 across, and 500 - (50 + 0.5) * 2 = 399 up.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(201, 399));

    screen.SetDpiScale(1.0f);  // the window went over to an ordinary screen
    // The same event lands elsewhere now, so the scale has to be current when the motion is
    // handled, not remembered from the start.
    Apply(sdl::MouseMotion(100, 50, 1, 1));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.5f, 449.5f));
}

TEST_F(KeyboardMouseTest, TheMouseTurnsTheViewWhileTheRightButtonIsHeldOrInRelativeMode) {
    Apply(sdl::MouseMotion(300, 300, 10, -4));
    EXPECT_EQ(Look(), glm::vec2(0.0f)) << "a free mouse only points";

    // Stepped on its own, so the button is already held when the movements come.
    Apply(sdl::MouseButton(SDL_BUTTON_RIGHT, true, 300, 300));
    Send(sdl::MouseMotion(310, 296, 10, -4));
    Send(sdl::MouseMotion(315, 296, 5, 0));
    Frame();
    // A unit of mouse travel turns by 0.1: (10 + 5) * 0.1 = 1.5 across. SDL counts y downwards, so
    // -4 becomes 0.4.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.5f) << "this frame's movements add up";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 0.4f) << "moving up is positive";
    Frame();
    EXPECT_EQ(Look(), glm::vec2(0.0f)) << "look is this frame's movement only";
    Apply(sdl::MouseButton(SDL_BUTTON_RIGHT, false, 315, 296));
    Apply(sdl::MouseMotion(320, 296, 5, 0));
    EXPECT_EQ(Look(), glm::vec2(0.0f));

    // No button is down from here on; relative mode alone lets the movement turn the view.
    devices.sdl.SetRelativeMouse(true);
    Apply(sdl::MouseMotion(320, 296, -20, 10));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), -2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
}

TEST_F(KeyboardMouseTest, TheWheelZoomsForOneFrameAwayFromThePlayerPositive) {
    struct Case {
        float notches;
        bool flipped;
        float expected;
    };
    // A notch is worth 0.1, and a flipped wheel changes the sign. For half a notch the event's
    // whole-number y is 0, so 0.05 can only come from preciseY.
    for (const Case c : {Case{1, false, 0.1f}, Case{-2, false, -0.2f}, Case{1, true, -0.1f}, Case{0.5f, false, 0.05f}}) {
        SCOPED_TRACE(c.notches);
        Apply(sdl::Wheel(c.notches, c.flipped));
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Scroll Wheel"), c.expected);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Mouse Scroll Wheel"), 0.0f);
    }
}

TEST_F(KeyboardMouseTest, TheMiddleButtonHoldsFire2) {
    Apply(sdl::MouseButton(SDL_BUTTON_MIDDLE, true, 10, 10));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    // The middle button fires but is not the pointer, so it presses nothing in the interface.
    EXPECT_FALSE(Input::PointerHeld());
    Apply(sdl::MouseButton(SDL_BUTTON_MIDDLE, false, 10, 10));
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

}  // namespace
}  // namespace hh::test
