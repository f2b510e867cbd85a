/*
 * Two fixed tables tie physical keys and gamepad buttons to what the game reads. Small constexpr
 * helpers build the rows, and the accessors hand out a table whole or look up one row.
 * SdlInputFeeder looks up a row when a key or button changes, and walks both tables when it adds
 * up the movement of whatever is held.
 */
#include "platform/input/devices/DeviceBindings.h"

#include <algorithm>
#include <array>

namespace hh {
namespace {

using enum InputButton;

// x is right and y is forward, so opposite directions sum to zero.
constexpr glm::vec2 kForward{0.0f, 1.0f};
constexpr glm::vec2 kBack{0.0f, -1.0f};
constexpr glm::vec2 kLeft{-1.0f, 0.0f};
constexpr glm::vec2 kRight{1.0f, 0.0f};

// Each helper names what the key does, so the tables read as a list of controls.
constexpr KeyBinding Moves(SDL_Scancode code, Key key, glm::vec2 move) {
    // Starting from the defaults leaves the button empty here; the other helpers rely on the same
    // for what they don't set.
    KeyBinding binding;
    binding.scancode = code;
    binding.key = key;
    binding.move = move;
    return binding;
}

// The key is optional because some rows give just a named button: right shift is Sprint and no
// Key.
constexpr KeyBinding Presses(SDL_Scancode code, std::optional<Key> key, InputButton button) {
    KeyBinding binding;
    binding.scancode = code;
    binding.key = key;
    binding.button = button;
    return binding;
}

constexpr KeyBinding Types(SDL_Scancode code, Key key) {
    KeyBinding binding;
    binding.scancode = code;
    binding.key = key;
    return binding;
}

// Wraps another helper's result and changes the flag on its own copy.
constexpr KeyBinding NotAKeyboard(KeyBinding binding) {
    binding.meansKeyboard = false;
    return binding;
}

constexpr PadBinding PadPresses(SDL_GameControllerButton padButton, InputButton button) {
    PadBinding binding;
    binding.padButton = padButton;
    binding.button = button;
    return binding;
}

constexpr PadBinding PadTypes(SDL_GameControllerButton padButton, Key key) {
    PadBinding binding;
    binding.padButton = padButton;
    binding.key = key;
    return binding;
}

constexpr PadBinding PadMoves(SDL_GameControllerButton padButton, glm::vec2 move) {
    PadBinding binding;
    binding.padButton = padButton;
    binding.move = move;
    return binding;
}

// Keep one row per scancode: FindKeyBinding returns the first match, while loops over the table
// would see both. Several rows may share a target: Return and keypad Enter both give Key::Return
// and Submit, and the feeder counts holders, so letting go of one keeps the other's press.
constexpr std::array kKeyBindings{
    Moves(SDL_SCANCODE_W, Key::W, kForward),
    Moves(SDL_SCANCODE_S, Key::S, kBack),
    Moves(SDL_SCANCODE_A, Key::A, kLeft),
    Moves(SDL_SCANCODE_D, Key::D, kRight),
    Moves(SDL_SCANCODE_UP, Key::UpArrow, kForward),
    Moves(SDL_SCANCODE_DOWN, Key::DownArrow, kBack),
    Moves(SDL_SCANCODE_LEFT, Key::LeftArrow, kLeft),
    Moves(SDL_SCANCODE_RIGHT, Key::RightArrow, kRight),
    Presses(SDL_SCANCODE_E, Key::E, Use),
    Presses(SDL_SCANCODE_F, Key::F, Fire1),
    Presses(SDL_SCANCODE_SPACE, Key::Space, Jump),
    Presses(SDL_SCANCODE_LSHIFT, Key::LeftShift, Sprint),
    Presses(SDL_SCANCODE_RSHIFT, std::nullopt, Sprint),
    Presses(SDL_SCANCODE_C, Key::C, Crouch),
    Presses(SDL_SCANCODE_TAB, Key::Tab, CameraToggle),
    Presses(SDL_SCANCODE_P, std::nullopt, Pause),
    Presses(SDL_SCANCODE_RETURN, Key::Return, Submit),
    Presses(SDL_SCANCODE_KP_ENTER, Key::Return, Submit),
    Presses(SDL_SCANCODE_BACKSPACE, std::nullopt, Cancel),
    Types(SDL_SCANCODE_ESCAPE, Key::Escape),
    NotAKeyboard(Types(SDL_SCANCODE_AC_BACK, Key::Escape)),
    Types(SDL_SCANCODE_1, Key::Alpha1),
    Types(SDL_SCANCODE_2, Key::Alpha2),
    Types(SDL_SCANCODE_3, Key::Alpha3),
    Types(SDL_SCANCODE_4, Key::Alpha4),
    Types(SDL_SCANCODE_5, Key::Alpha5),
    Types(SDL_SCANCODE_Q, Key::Q),
    Types(SDL_SCANCODE_Z, Key::Z),
    Types(SDL_SCANCODE_R, Key::R),
    Types(SDL_SCANCODE_G, Key::G),
    Types(SDL_SCANCODE_F11, Key::F11),
};

// The one-row rule holds here too. Back gives Key::Escape, like the keyboard's Escape.
constexpr std::array kPadBindings{
    PadPresses(SDL_CONTROLLER_BUTTON_A, Jump),
    PadPresses(SDL_CONTROLLER_BUTTON_B, Crouch),
    PadPresses(SDL_CONTROLLER_BUTTON_X, Use),
    PadPresses(SDL_CONTROLLER_BUTTON_Y, CameraToggle),
    PadPresses(SDL_CONTROLLER_BUTTON_LEFTSTICK, Sprint),
    PadPresses(SDL_CONTROLLER_BUTTON_START, Pause),
    PadTypes(SDL_CONTROLLER_BUTTON_BACK, Key::Escape),
    PadMoves(SDL_CONTROLLER_BUTTON_DPAD_UP, kForward),
    PadMoves(SDL_CONTROLLER_BUTTON_DPAD_DOWN, kBack),
    PadMoves(SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft),
    PadMoves(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight),
};

}  // namespace

std::span<const KeyBinding> KeyBindings() { return kKeyBindings; }
std::span<const PadBinding> PadBindings() { return kPadBindings; }

// A linear search; the result points into the static table, so it stays valid and is not the
// caller's to free.
const KeyBinding* FindKeyBinding(SDL_Scancode scancode) {
    const auto found = std::ranges::find(kKeyBindings, scancode, &KeyBinding::scancode);
    return found == kKeyBindings.end() ? nullptr : &*found;
}

const PadBinding* FindPadBinding(SDL_GameControllerButton button) {
    const auto found = std::ranges::find(kPadBindings, button, &PadBinding::padButton);
    return found == kPadBindings.end() ? nullptr : &*found;
}

}  // namespace hh
