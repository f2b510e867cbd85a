#pragma once

#include <optional>
#include <span>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <glm/vec2.hpp>

#include "platform/input/InputNames.h"
#include "platform/input/Key.h"

namespace hh {

// What one physical key presses: a key the game reads, a named button, a share of the movement, or
// several of these. docs/CONTROLS.md lists the same table for players; keep the two together.
struct KeyBinding {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    std::optional<Key> key;
    std::optional<InputButton> button;
    glm::vec2 move{0.0f};  // right and forward positive
    // The phone's back key arrives as a key too, but pressing it does not mean the player has
    // picked up a keyboard, so it must not hide the on-screen controls.
    bool meansKeyboard = true;
};

// The same for a gamepad button. Sticks and triggers are read by the feeder itself.
struct PadBinding {
    SDL_GameControllerButton padButton = SDL_CONTROLLER_BUTTON_INVALID;
    std::optional<Key> key;
    std::optional<InputButton> button;
    glm::vec2 move{0.0f};
};

std::span<const KeyBinding> KeyBindings();
std::span<const PadBinding> PadBindings();
// nullptr for a key or button that does nothing in the game.
const KeyBinding* FindKeyBinding(SDL_Scancode scancode);
const PadBinding* FindPadBinding(SDL_GameControllerButton button);

}  // namespace hh
