#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/input/InputNames.h"
#include "platform/input/Key.h"

namespace hh {

class InputState;

// One change to the input state, with its names already resolved so applying it cannot fail.
// Scripts and the input system's own calls queue these; they apply when a frame takes in input.
struct InputEvent {
    enum class Kind {
        PressButton,
        ReleaseButton,
        TapButton,
        PressKey,
        ReleaseKey,
        TapKey,
        SetAxis,
        TapAxis,
        PressPointer,
        MovePointer,
        ReleasePointer,
        TapPointer,
        // Not a control: asks the Screen for a new size, as a player resizing the window would.
        ResizeScreen,
        // Not controls: the app leaves the player's sight (the home key, the app switcher, the
        // screen going off) and comes back. Going away lets go of everything held, as a player
        // putting the phone down would.
        EnterBackground,
        EnterForeground,
    };

    Kind kind = Kind::PressButton;
    InputButton button = InputButton::Fire1;
    Key key = Key::Escape;
    InputAxis axis = InputAxis::Horizontal;
    float value = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};  // ResizeScreen: the window's new size, in window units

    void ApplyTo(InputState& state) const;
    // As a script would write it: "tap key Escape", "axis Mouse X 0.5".
    std::string Describe() const;
};

}  // namespace hh
