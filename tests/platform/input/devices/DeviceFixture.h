#pragma once

#include <cmath>

#include <SDL_events.h>
#include <SDL_touch.h>
#include <glm/vec2.hpp>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/devices/DeviceInput.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/input/devices/SdlInputFeeder.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace hh::test {

// SDL events as the window would hand them over, built by hand: no display, no SDL_Init.
namespace sdl {

inline SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

inline SDL_Event MouseButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

inline SDL_Event Wheel(float notches, bool flipped = false, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// x and y are fractions of the window from its top-left corner, as SDL reports touches.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event PadAxis(SDL_GameControllerAxis axis, float amount, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(amount * 32767.0f);
    return e;
}

inline SDL_Event PadRemoved(SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

inline SDL_Event Window(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

}  // namespace sdl

// Positions that went through SDL's fractions of the window come back within float rounding.
inline testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected) {
    if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// A headless engine with the input and canvas systems and the real devices wired as the app wires
// them. Events sent between frames apply at the next frame's input phase.
class DeviceFixture : public GameFixture {
protected:
    void Send(const SDL_Event& event) { devices.sdl.OnEvent(event); }
    void Frame() { engine->Step(); }
    // Sends the event and steps one frame, so the next checks see it.
    void Apply(const SDL_Event& event) {
        Send(event);
        Frame();
    }

    // A finger at a point in screen pixels from the bottom-left, turned into SDL's fractions.
    SDL_Event FingerAt(Uint32 type, SDL_FingerID finger, glm::vec2 point) const {
        const glm::vec2 size = Screen::Size();
        return sdl::Finger(type, finger, point.x / size.x, 1.0f - point.y / size.y);
    }

    Screen& screen = engine->AddSystem<Screen>();
    InputSystem& input = engine->AddSystem<InputSystem>();
    UiSystem& ui = engine->AddSystem<UiSystem>();
    DeviceInput devices = AddDeviceInput(input);
};

}  // namespace hh::test
