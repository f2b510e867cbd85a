/*
 * Drives the touch controls with fingers and checks what they press, steer and turn, and when they
 * are shown. A finger given in screen pixels becomes an SDL event, the next frame hands it to the
 * interface or to a control, and the result is read from Input. A finger belongs to whatever it
 * landed on until it lifts, wherever it moves, and the tests lean on that for drags, pinches and
 * controls that vanish. Visibility follows the device used last unless a setting forces it. Finger
 * state carries over between frames, so looping tests lift a finger before using its id again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "platform/input/devices/BuildOnScreenControls.h"
#include "platform/input/devices/LookPad.h"
#include "platform/input/devices/VirtualButton.h"
#include "platform/input/devices/VirtualJoystick.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace hh::test {
namespace {

// The standard set on a 1920x1080 screen, where a canvas unit is a pixel. Fingers are given in
// screen pixels from the bottom-left and sent as SDL would send them.
class OnScreenControlsTest : public DeviceFixture {
protected:
    glm::vec2 CentreOf(const Component& control) const { return control.GetComponent<RectTransform>()->ScreenRect().Center(); }
    // The name must belong to a button of the set, because the result of ButtonFor is dereferenced
    // at once.
    glm::vec2 CentreOf(const char* button) const { return CentreOf(*controls.ButtonFor(button)); }

    // These three only send. Nothing changes until the next Frame, so several fingers can act
    // within one frame.
    void Down(SDL_FingerID finger, glm::vec2 at) { Send(FingerAt(SDL_FINGERDOWN, finger, at)); }
    void Move(SDL_FingerID finger, glm::vec2 to) { Send(FingerAt(SDL_FINGERMOTION, finger, to)); }
    void Up(SDL_FingerID finger, glm::vec2 at) { Send(FingerAt(SDL_FINGERUP, finger, at)); }

    // Reads the group's own switch, so a single control turned off does not count as hidden
    // controls.
    bool Shown() const { return controls.group->ActiveSelf(); }

    // Members are built in the order they are declared: the canvas must come before the set that
    // is built into it.
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    OnScreenControlSet controls = BuildOnScreenControls(engine->ActiveScene(), canvas);
    // On the look half, clear of every button.
    const glm::vec2 lookSpot{1300, 700};
};

TEST_F(OnScreenControlsTest, TheFirstTouchShowsTheControlsAndAlreadyWorksThem) {
    Frame();
    EXPECT_FALSE(Shown()) << "a desktop starts on keyboard and mouse";
    // The controls are still hidden here, yet the button can be aimed at. One frame has to show
    // them and give them this touch, or the player's first tap would be lost.
    Down(1, CentreOf("Jump"));
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(OnScreenControlsTest, TwoFingersAtOnceThePointerAndAScreenButton) {
    // Finger 0 lands first and alone, which makes it the pointer.
    Down(0, lookSpot);
    Frame();
    Down(1, CentreOf("Fire1"));
    Move(0, lookSpot + glm::vec2(50, 0));
    Frame();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Near(Input::PointerPosition(), lookSpot + glm::vec2(50, 0))) << "finger 0 is the pointer";
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // 50 canvas units at 0.06 each turn the view by 3.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 50 * 0.06f) << "and turns the view while the other fires";

    Move(1, CentreOf("Fire1") + glm::vec2(5, 5));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "the firing finger does not turn the view";
    // The pointer stays with finger 0 even when only the other finger moves.
    EXPECT_TRUE(Near(Input::PointerPosition(), lookSpot + glm::vec2(50, 0)));

    Up(1, CentreOf("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::PointerHeld());
    Up(0, lookSpot);
    Frame();
    EXPECT_TRUE(Input::PointerUp());
}

TEST_F(OnScreenControlsTest, TheJoystickSteersByWhereTheThumbIsFromItsCentre) {
    // The joystick is 340 units across: 170 from the centre is a full push, the dead zone 0.15.
    struct Case {
        glm::vec2 offset;
        glm::vec2 move;
    };
    // 20 / 170 is about 0.12, inside the dead zone. 85 / 170 = 0.5 gives (0.5 - 0.15) / 0.85,
    // about 0.41. 120.208 both ways is a distance of 170, so a full push along the diagonal.
    const std::vector<Case> cases{
        {{0, 0}, {0, 0}},
        {{20, 0}, {0, 0}},
        {{170, 0}, {1, 0}},
        {{-85, 0}, {-(0.5f - 0.15f) / 0.85f, 0}},
        {{0, -500}, {0, -1}},  // dragged off the joystick: still a full push
        {{120.208f, 120.208f}, {0.7071f, 0.7071f}},
    };
    const glm::vec2 centre = CentreOf(*controls.joystick);
    // The finger lands once, in the centre, and is only moved after that, so the joystick keeps it
    // even 500 units away.
    Down(4, centre);
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        Move(4, centre + c.offset);
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.move.x, 1e-3f);
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.move.y, 1e-3f);
    }
    // The last case left the thumb up and to the right, so the knob must stand to the right too.
    EXPECT_GT(controls.joystick->knob->anchoredPosition.x, 0.0f) << "the knob shows where the thumb pushes";

    Up(4, centre + glm::vec2(120, 120));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    // Both the axes and the knob return to exactly zero, not just near it.
    EXPECT_EQ(controls.joystick->knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(OnScreenControlsTest, AHeldScreenButtonIsDownInOneFrameHeldAfterAndUpInOneFrame) {
    const glm::vec2 use = CentreOf("Use");
    Down(2, use);
    Frame();
    EXPECT_TRUE(Input::GetButton("Use"));
    EXPECT_TRUE(Input::GetButtonDown("Use"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Use"));
    EXPECT_FALSE(Input::GetButtonDown("Use"));

    Down(3, use + glm::vec2(20, 0));  // a second finger on the same button
    // One finger arrives and the other leaves within a single frame. The button must see no gap,
    // so there is neither a release nor a new press.
    Up(2, use);
    Frame();
    EXPECT_TRUE(Input::GetButton("Use"));
    EXPECT_FALSE(Input::GetButtonUp("Use"));
    Up(3, use);
    Frame();
    EXPECT_FALSE(Input::GetButton("Use"));
    EXPECT_TRUE(Input::GetButtonUp("Use"));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Use"));

    // Touched and let go between two frames: down and up in one frame, never held.
    Down(5, use);
    // Both edges have to be reported although no frame ever saw the finger resting on the button.
    Up(5, use);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Use"));
    EXPECT_TRUE(Input::GetButtonUp("Use"));
    EXPECT_FALSE(Input::GetButton("Use"));
}

TEST_F(OnScreenControlsTest, EveryStandardButtonHoldsItsNamedButton) {
    for (const char* name : {"Use", "Fire1", "Sprint", "Jump", "Crouch", "CameraToggle", "Pause"}) {
        SCOPED_TRACE(name);
        // Stops the test here if the button is absent, since CentreOf would dereference the null
        // pointer.
        ASSERT_NE(controls.ButtonFor(name), nullptr);
        Down(9, CentreOf(name));
        Frame();
        EXPECT_TRUE(Input::GetButton(name));
        Up(9, CentreOf(name));
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(name));
    }
}

TEST_F(OnScreenControlsTest, AControlKeepsItsFingerFromTheInterfaceBehindItAndTheInterfaceOnTopKeepsItsOwn) {
    // Made before the controls, so drawn under them.
    std::vector<std::string> clicks;
    const auto addButton = [&](GameObject& parent, const std::string& name, glm::vec2 at) {
        GameObject& object = MakeBox(parent, name, at, {200, 200});
        object.AddComponent<Image>();
        // The name is captured by copy because the parameter refers to a temporary string that is
        // gone after the call. The list is captured by reference so that clicks reach the local.
        object.AddComponent<Button>().onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    };
    // The -1 here and the 1 for the popup put these canvases on either side of the one that holds
    // the controls.
    GameObject& under = MakeCanvas(*engine, "Under", -1);
    addButton(under, "under the fire button", CentreOf("Fire1"));
    addButton(under, "on the look pad", lookSpot);
    GameObject& popup = MakeCanvas(*engine, "Popup", 1);
    addButton(popup, "over the jump button", CentreOf("Jump"));

    Down(1, CentreOf("Fire1"));
    Frame();
    // The finger goes down and up over both buttons, but the fire button takes it, so no click
    // from the one beneath appears in the list at the end.
    Up(1, CentreOf("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));

    Down(1, lookSpot);
    Frame();
    // As a look this would turn the view by 10 * 0.06 = 0.6. The look pad gives way to a button
    // behind it, unlike the fire button above.
    Move(1, lookSpot + glm::vec2(10, 0));
    Up(1, lookSpot + glm::vec2(10, 0));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "a press on a button is not a look";

    Down(1, CentreOf("Jump"));
    Frame();
    // The popup lies in front, so the touch never gets through to the jump button.
    EXPECT_FALSE(Input::GetButton("Jump"));
    Up(1, CentreOf("Jump"));
    Frame();

    EXPECT_EQ(clicks, (std::vector<std::string>{"on the look pad", "over the jump button"}));
}

TEST_F(OnScreenControlsTest, TheLookPadTurnsByCanvasUnitsSoEveryScreenTurnsAlike) {
    struct Case {
        glm::vec2 screen;
        float unitsPerPixel;
    };
    for (const Case c : {Case{{1920, 1080}, 1.0f}, Case{{3840, 2160}, 0.5f}, Case{{960, 540}, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        screen.SetSize(c.screen);
        // The same spot in canvas units: at 3840x2160 a pixel is half a unit, so 1300 units across
        // are 2600 pixels.
        const glm::vec2 at = lookSpot / c.unitsPerPixel;
        Down(1, at);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "landing is not a movement";
        // 100 units across are 200 pixels on the largest screen and 50 on the smallest, and each
        // must turn the view by 6.
        Move(1, at + glm::vec2(100, -50) / c.unitsPerPixel);
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 100 * 0.06f, 1e-3f);
        EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -50 * 0.06f, 1e-3f);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "only the frame's own movement counts";
        // Lifted before the screen changes size, so the next case begins with a fresh landing.
        Up(1, at);
        Frame();
    }
}

TEST_F(OnScreenControlsTest, TwoFingersOnTheLookPadPinchToZoomWithoutTurning) {
    Down(1, {1200, 600});
    Down(2, {1400, 600});
    Frame();
    Move(1, {1150, 600});
    Move(2, {1450, 600});
    Frame();
    // The fingers go from 200 to 300 units apart, and 100 * 0.002 = 0.2.
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Scroll Wheel"), 100 * 0.002f, 1e-5f) << "spreading zooms in";
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    Move(2, {1250, 600});
    Frame();
    // Only one finger moved, bringing the gap from 300 down to 100, so the zoom is -0.4.
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Scroll Wheel"), -200 * 0.002f, 1e-5f);

    Up(1, {1150, 600});
    // One finger lifts and the other moves in the same frame. The turn is measured from that
    // finger's own last place, 1250 to 1300, so the end of the pinch causes no jump.
    Move(2, {1300, 600});
    Frame();
    EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 50 * 0.06f, 1e-4f) << "the finger left turns the view again";
    EXPECT_EQ(Input::GetAxisRaw("Mouse Scroll Wheel"), 0.0f);
}

TEST_F(OnScreenControlsTest, TheControlsShowOnTouchAndHideOnKeyboardMouseOrGamepad) {
    struct Step {
        const char* what;
        SDL_Event event;
        bool shown;
    };
    // The order matters: a step starts from what the one before left on screen. Touches come in
    // between to bring the controls back, with new finger ids because the earlier fingers never
    // lift.
    const std::vector<Step> steps{
        {"a touch", FingerAt(SDL_FINGERDOWN, 1, lookSpot), true},
        {"a key", sdl::Key(SDL_SCANCODE_W, true), false},
        {"another touch", FingerAt(SDL_FINGERDOWN, 2, lookSpot), true},
        {"the phone's back key", sdl::Key(SDL_SCANCODE_AC_BACK, true), true},
        {"SDL's mouse copy of a touch", sdl::MouseMotion(10, 10, 5, 5, SDL_TOUCH_MOUSEID), true},
        {"a mouse movement", sdl::MouseMotion(10, 10, 5, 5), false},
        {"a touch", FingerAt(SDL_FINGERDOWN, 3, lookSpot), true},
        {"a wheel", sdl::Wheel(1), false},
        {"a touch", FingerAt(SDL_FINGERDOWN, 4, lookSpot), true},
        {"a gamepad button", sdl::PadButton(SDL_CONTROLLER_BUTTON_A, true), false},
        {"a touch", FingerAt(SDL_FINGERDOWN, 5, lookSpot), true},
        {"a gamepad stick at rest", sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f), true},
        {"a gamepad stick pushed", sdl::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f), false},
    };
    for (const Step& step : steps) {
        Apply(step.event);
        EXPECT_EQ(Shown(), step.shown) << "after " << step.what;
    }
}

TEST_F(OnScreenControlsTest, TheSettingForcesTheControlsOnOrOff) {
    struct Case {
        int setting;
        bool shownOnKeyboard;
        bool shownOnTouch;
    };
    // 1 forces the controls on and 0 forces them off. 7 is neither, so the last device decides:
    // hidden after a key, shown after a touch.
    for (const Case c : {Case{1, true, true}, Case{0, false, false}, Case{7, false, true}}) {
        SCOPED_TRACE(c.setting);
        Settings::SetInt(OnScreenControls::kModeSetting, c.setting);
        Apply(sdl::Key(SDL_SCANCODE_W, true));
        EXPECT_EQ(Shown(), c.shownOnKeyboard);
        Apply(FingerAt(SDL_FINGERDOWN, 1, CentreOf("Jump")));
        EXPECT_EQ(Shown(), c.shownOnTouch);
        EXPECT_EQ(Input::GetButton("Jump"), c.shownOnTouch) << "a hidden control presses nothing";
        // The finger and the key are both let go, so the next setting starts with nothing held.
        Apply(FingerAt(SDL_FINGERUP, 1, CentreOf("Jump")));
        Apply(sdl::Key(SDL_SCANCODE_W, false));
    }

    // Forced on at a desk: the mouse works the controls as a finger, and the click on a screen
    // button is not also a shot into the world.
    Settings::SetInt(OnScreenControls::kModeSetting, 1);
    const glm::vec2 fire = CentreOf("Fire1");
    // Mouse rows count from the top of the 1080-pixel screen, while the centre is measured from
    // the bottom.
    const int x = static_cast<int>(fire.x), y = static_cast<int>(1080 - fire.y);
    Apply(sdl::MouseMotion(x, y, 1, 1));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, true, x, y));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, false, x, y));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire1"));

    Settings::DeleteKey(OnScreenControls::kModeSetting);
    // No event is sent, so the change of setting has to be noticed by the frame itself.
    Frame();
    EXPECT_FALSE(Shown()) << "without the setting the last device, the mouse, decides again";
}

TEST_F(OnScreenControlsTest, AControlThatGoesAwayWhileHeldLetsGo) {
    Down(1, CentreOf("Sprint"));
    // 160 / 170 is about 0.94, and past the dead zone (0.94 - 0.15) / 0.85 is about 0.93, just
    // over the 0.9 asked for below.
    Down(2, CentreOf(*controls.joystick) + glm::vec2(160, 0));
    Frame();
    ASSERT_TRUE(Input::GetButton("Sprint"));
    ASSERT_GT(Input::GetAxisRaw("Horizontal"), 0.9f);

    controls.ButtonFor("Sprint")->gameObject().SetActive(false);  // the scene switches it off
    Frame();
    // Finger 1 is still on the glass, so the release must come from the button being switched off.
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
    EXPECT_TRUE(Shown()) << "the others stay";

    Apply(sdl::Key(SDL_SCANCODE_E, true));  // hides them all
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // If the joystick still had this finger, the axis would now read -1.
    Move(2, CentreOf(*controls.joystick) + glm::vec2(-170, 0));
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "a finger that lost its control steers nothing";
}

TEST_F(OnScreenControlsTest, AMisspeltButtonNameIsReportedOnceAndPressesNothing) {
    GameObject& object = MakeBox(canvas, "Odd", {960, 100}, {100, 100});
    object.AddComponent<Image>();
    object.AddComponent<VirtualButton>().button = "Fier1";
    // The name is set after Awake here, as a scene may; the first use reports it.
    Down(1, {960, 100});
    Frame();
    // The finger stays down for a second frame: a warning given on every use would be counted
    // twice.
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no input button is called 'Fier1'"), 1);
    // The nearest correct name must not be pressed in its place.
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

}  // namespace
}  // namespace hh::test
