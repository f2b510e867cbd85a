#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/input/InputNames.h"
#include "platform/input/Key.h"

namespace hh {

// One button, key or pointer in one frame. `down` and `up` are edges: true only in the frame the
// change happened, so code reading them once per frame sees each press exactly once.
struct ControlState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseNextFrame = false;  // a tap: let go when the next frame opens
};

struct AxisState {
    float raw = 0.0f;       // what the feeders set
    float smoothed = 0.0f;  // what GetAxis reads
    std::optional<float> restoreNextFrame;  // a one-frame value: the value to go back to
};

// The primary pointer: touch 0 on a phone, the left mouse button on a desktop. Positions are in
// screen pixels with the origin at the bottom-left, the same frame as the canvas.
struct PointerState {
    ControlState control;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // movement in this frame; zero on the frame it goes down, so a new touch never jumps
    bool isTouch = false;
};

// Everything the input layer knows about one frame. The input system opens a frame, the feeders
// write this frame's changes, the system closes the frame; between frames it is read-only.
class InputState {
public:
    // Keyboard-like smoothing of the movement axes, in units per second of unscaled time: a full
    // push reaches 1 in a third of a second, and reversing the direction starts again from 0.
    static constexpr float kAxisSensitivity = 3.0f;

    // Clears last frame's edges, lets go of last frame's taps and restores one-frame axis values.
    void BeginFrame();
    // Smooths the movement axes over the frame's unscaled delta and measures the pointer's movement.
    void EndFrame(float unscaledDelta);

    void PressButton(InputButton button);
    void ReleaseButton(InputButton button);
    void TapButton(InputButton button);  // down now, up when the next frame opens

    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TapKey(Key key);

    void SetAxis(InputAxis axis, float value);
    void TapAxis(InputAxis axis, float value);  // this value for this frame only

    void PressPointer(glm::vec2 position, bool isTouch = true);
    void MovePointer(glm::vec2 position);
    void ReleasePointer();
    void TapPointer(glm::vec2 position, bool isTouch = true);
    // Lets go of every button, key and the pointer, and puts the movement axes at rest: what a
    // player who leaves the game holds.
    void ReleaseEverything();

    const ControlState& Button(InputButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
    const ControlState& KeyControl(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    const AxisState& Axis(InputAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
    const PointerState& Pointer() const { return pointer_; }
    // Fingers on the screen this frame; a mouse pointer is not a touch.
    int TouchCount() const { return pointer_.control.held && pointer_.isTouch ? 1 : 0; }

private:
    std::array<ControlState, kInputButtonCount> buttons_{};
    std::array<ControlState, kKeyCount> keys_{};
    std::array<AxisState, kInputAxisCount> axes_{};
    PointerState pointer_;
    glm::vec2 pointerFrameStart_{0.0f};
};

}  // namespace hh
