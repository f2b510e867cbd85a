/*
 * Feeds SDL finger, mouse and wheel events to the input devices and checks what Input makes of
 * them as one shared pointer and a touch count. Most tests pass events through Apply and read
 * one-frame results such as PointerDown before the next event. Where a real event and its SDL copy
 * must be judged together, they are queued with Send and closed by one Frame. The tests agree on
 * one rule: a finger or mouse that did not take the pointer can neither move it nor release it.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace hh::test {
namespace {

class TouchTest : public DeviceFixture {
protected:
    // Unequal, round sides make a swapped axis or a missing flip show in the numbers: 0.1 across
    // is 100, 0.5 down is 250.
    TouchTest() { screen.SetSize({1000, 500}); }
};

TEST_F(TouchTest, TouchesComeFromTheTopLeftAndThePointerCountsFromTheBottomLeft) {
    struct Case {
        float x, y;  // as SDL gives them
        glm::vec2 pointer;
    };
    // SDL gives fractions from the top left, so y is scaled and then flipped: 0.875 * 500 = 437.5
    // from the top, 500 - 437.5 = 62.5 from the bottom. These fractions are exact in binary, which
    // lets the vectors be compared for equality.
    for (const Case c : {Case{0, 0, {0, 500}}, Case{1, 1, {1000, 0}}, Case{0.25f, 0.25f, {250, 375}}, Case{0.5f, 0.875f, {500, 62.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Apply(sdl::Finger(SDL_FINGERDOWN, 7, c.x, c.y));
        EXPECT_TRUE(Input::PointerDown());
        EXPECT_EQ(Input::PointerPosition(), c.pointer);
        EXPECT_EQ(Input::TouchCount(), 1);
        // The finger has to lift before the next case, or it would still hold the pointer and the
        // next press would not count as PointerDown.
        Apply(sdl::Finger(SDL_FINGERUP, 7, c.x, c.y));
        EXPECT_TRUE(Input::PointerUp());
    }
}

TEST_F(TouchTest, TheFirstFingerDownIsThePointerUntilItLiftsAndOthersNeverMoveIt) {
    Apply(sdl::Finger(SDL_FINGERDOWN, 0, 0.1f, 0.5f));
    Apply(sdl::Finger(SDL_FINGERDOWN, 1, 0.9f, 0.5f));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 250));
    EXPECT_FALSE(Input::PointerDown()) << "the second finger does not press the pointer again";

    Apply(sdl::Finger(SDL_FINGERMOTION, 1, 0.8f, 0.5f));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 250));
    Apply(sdl::Finger(SDL_FINGERMOTION, 0, 0.2f, 0.5f));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 250));
    // From 0.1 to 0.2 of a width of 1000 is 100; the other finger's move from 0.9 to 0.8 adds
    // nothing.
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(100, 0));

    Apply(sdl::Finger(SDL_FINGERUP, 0, 0.2f, 0.5f));
    EXPECT_TRUE(Input::PointerUp());
    Apply(sdl::Finger(SDL_FINGERMOTION, 1, 0.7f, 0.5f));
    EXPECT_FALSE(Input::PointerHeld()) << "the finger left on the screen does not take over";

    // As Android numbers fingers: a new one while another rests becomes finger 0, the pointer.
    Apply(sdl::Finger(SDL_FINGERDOWN, 0, 0.3f, 0.1f));
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(300, 450));
    // Measured from the old pointer at (200, 250), the delta would be (100, 200).
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(0.0f)) << "a new touch does not jump from the last";
}

TEST_F(TouchTest, SdlsMouseCopiesOfTouchesAndTouchCopiesOfTheMouseAreNotCountedTwice) {
    // A tap on a touch screen: SDL reports the finger and then the same tap as a mouse.
    Send(sdl::Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // The copy sits at (900, 100), far from the finger's 500, 250, and carries a large relative
    // motion, so it would show in the position if it were counted.
    Send(sdl::MouseMotion(900, 100, 400, -150, SDL_TOUCH_MOUSEID));
    Send(sdl::MouseButton(SDL_BUTTON_LEFT, true, 900, 100, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(500, 250));
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetButton("Fire1")) << "the copy is not a click in the world";
    Send(sdl::Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Send(sdl::MouseButton(SDL_BUTTON_LEFT, false, 900, 100, SDL_TOUCH_MOUSEID));
    Send(sdl::Wheel(1, false, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::GetAxisRaw("Mouse Scroll Wheel"), 0.0f);
    EXPECT_EQ(devices.onScreen.LastDevice(), InputDevice::Touch) << "the copies do not count as mouse use";

    // A mouse click, with SDL asked to copy the mouse as touches too.
    Send(sdl::MouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    Send(sdl::Finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    Frame();
    // A mouse pixel counts at its centre: x is 100 + 0.5 and y is 500 - 100.5 = 399.5. The copied
    // finger would have given (900, 50).
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.5f, 399.5f));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(TouchTest, TheMouseAndAFingerDoNotTakeThePointerFromEachOther) {
    Apply(sdl::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, true, 10, 10));
    Apply(sdl::MouseMotion(20, 20, 10, 10));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(500, 250));
    Apply(sdl::MouseButton(SDL_BUTTON_LEFT, false, 20, 20));
    EXPECT_TRUE(Input::PointerHeld()) << "the mouse never had the pointer, so it cannot let it go";
    Apply(sdl::Finger(SDL_FINGERUP, 0, 0.5f, 0.5f));
    EXPECT_TRUE(Input::PointerUp());
}

TEST_F(TouchTest, GoingIntoTheBackgroundLiftsEveryFinger) {
    Apply(sdl::Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f));
    // No SDL_FINGERUP follows, so this event alone has to end the touch.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Apply(background);
    EXPECT_TRUE(Input::PointerUp());
    // A different finger id is used on purpose: were finger 0 still held, finger 1 would be a
    // second finger and would not press the pointer.
    Apply(sdl::Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f));
    EXPECT_TRUE(Input::PointerDown()) << "the lost finger no longer stands in the way";
}

}  // namespace
}  // namespace hh::test
