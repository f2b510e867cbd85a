#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hh {

// The named buttons game code asks for. Devices decide what presses them (a screen button, a
// mouse button, a key, a gamepad button); the game only ever sees the name.
enum class InputButton {
    Fire1,
    Fire2,
    Jump,
    Use,
    Sprint,
    Crouch,
    CameraToggle,
    Pause,
    Submit,
    Cancel,
};
inline constexpr std::size_t kInputButtonCount = static_cast<std::size_t>(InputButton::Cancel) + 1;

// The named axes. "Horizontal" and "Vertical" are movement in [-1, 1]; "Mouse X", "Mouse Y" are
// this frame's look movement and "Mouse Scroll Wheel" this frame's zoom, as the feeders set them.
enum class InputAxis {
    Horizontal,
    Vertical,
    MouseX,
    MouseY,
    MouseScrollWheel,
};
inline constexpr std::size_t kInputAxisCount = static_cast<std::size_t>(InputAxis::MouseScrollWheel) + 1;

// Names are exact and case-sensitive: "Fire1", "Mouse Scroll Wheel".
std::string_view InputButtonName(InputButton button);
std::optional<InputButton> InputButtonFromName(std::string_view name);
std::string_view InputButtonNameList();

std::string_view InputAxisName(InputAxis axis);
std::optional<InputAxis> InputAxisFromName(std::string_view name);
std::string_view InputAxisNameList();

}  // namespace hh
