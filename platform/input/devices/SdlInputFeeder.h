#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/vec2.hpp>

#include "platform/input/InputFeeder.h"
#include "platform/input/InputNames.h"
#include "platform/input/Key.h"

namespace hh {

class OnScreenControls;
enum class InputDevice;

// Keyboard, mouse, touch screen and gamepads, from SDL's events. The window hands every event to
// OnEvent as it pumps them; they wait there until the frame's input phase, where Feed applies them
// in the order they came. docs/CONTROLS.md lists what each key and button does.
//
// - The primary pointer is the finger that lands while no other finger is the primary, until it
//   lifts (Android numbers it 0), else the mouse's left button. Touches are given to the on-screen
//   controls too, every finger of them, and so is the left button, acting as one more finger.
// - The left button also presses Fire1 when it goes down on no part of the interface: a click in
//   the world fires, a click on a button only clicks it.
// - The mouse turns the view while the right button is held, or always in relative mode.
// - SDL also reports every touch as a mouse (and may report the mouse as a touch); those copies
//   are dropped, so nothing is counted twice.
//
// Main thread only, like SDL's event pump.
class SdlInputFeeder : public InputFeeder {
public:
    // "Mouse X"/"Mouse Y" per pixel of mouse movement.
    float mouseLookPerPixel = 0.1f;
    // "Mouse Scroll Wheel" per notch of the wheel.
    float wheelPerNotch = 0.1f;
    // Stick travel, 0..1, that reads as rest.
    float stickDeadZone = 0.2f;
    // How far, 0..1, a trigger must be pulled to fire.
    float triggerThreshold = 0.5f;
    // "Mouse X"/"Mouse Y" per second with the right stick pushed all the way.
    float stickLookPerSecond = 60.0f;

    // The controls get every finger and the device the player last used. May be nullptr.
    explicit SdlInputFeeder(OnScreenControls* controls = nullptr);
    ~SdlInputFeeder() override;
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

    void OnEvent(const SDL_Event& event);
    void Feed(InputState& state, const Clock& clock) override;

    // While SDL's relative mouse mode is on, every mouse movement turns the view.
    void SetRelativeMouse(bool relative) { relativeMouse_ = relative; }
    bool RelativeMouse() const { return relativeMouse_; }
    // The game took the pointer: SDL's relative mode (the pointer hidden and held in the window)
    // where SDL's video runs, and every movement turns the view.
    void OnPointerCaptured(bool captured) override;

private:
    struct Pad {
        SDL_GameController* opened = nullptr;  // nullptr when someone else opened it
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  // -1..1, triggers 0..1
        std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
        bool fire1 = false;  // right trigger past the threshold
        bool fire2 = false;  // left trigger
    };

    void Apply(const SDL_Event& event, InputState& state);
    void OnKey(const SDL_KeyboardEvent& key, InputState& state);
    void OnMouseButton(const SDL_MouseButtonEvent& button, InputState& state);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion, InputState& state);
    void OnWheel(const SDL_MouseWheelEvent& wheel);
    void OnFinger(const SDL_TouchFingerEvent& finger, InputState& state);
    void OnPadAdded(int deviceIndex);
    void OnPadRemoved(SDL_JoystickID id, InputState& state);
    void OnPadButton(const SDL_ControllerButtonEvent& button, InputState& state);
    void OnPadAxis(const SDL_ControllerAxisEvent& axis, InputState& state);
    void ReleaseEverything(InputState& state);
    void WriteMovement(InputState& state);
    void WriteLook(InputState& state, float unscaledDelta);

    void Hold(InputState& state, InputButton button);
    void Let(InputState& state, InputButton button);
    void Hold(InputState& state, Key key);
    void Let(InputState& state, Key key);
    void Used(InputDevice device);

    glm::vec2 MouseToScreen(int x, int y) const;
    glm::vec2 FingerToScreen(float x, float y) const;
    bool OverInterface(glm::vec2 position) const;

    OnScreenControls* controls_;
    std::vector<SDL_Event> queued_;
    // The Screen's size and DPI scale, taken at each Feed: mouse events come in window units.
    glm::vec2 screen_{0.0f};
    float pixelsPerWindowUnit_ = 1.0f;
    bool relativeMouse_ = false;

    // Several keys and pads may hold one button: it is let go when the last of them is.
    std::array<int, kInputButtonCount> buttonHolders_{};
    std::array<int, kKeyCount> keyHolders_{};
    std::bitset<SDL_NUM_SCANCODES> heldScancodes_;
    std::map<SDL_JoystickID, Pad> pads_;

    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool middleHeld_ = false;
    bool mouseHoldsPointer_ = false;
    bool mouseFiring_ = false;
    std::optional<SDL_FingerID> primaryFinger_;

    glm::vec2 mouseLook_{0.0f};
    float scroll_ = 0.0f;
    glm::vec2 move_{0.0f};  // the movement last written
};

}  // namespace hh
