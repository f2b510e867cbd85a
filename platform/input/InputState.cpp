/*
 * Keeps what is held and works out each frame's edges, smoothed axes and pointer movement. The
 * order is BeginFrame, then the changes, then EndFrame, which derives its results from what was
 * written in between. Buttons, keys and the pointer share the same helpers, which set an edge only
 * when `held` changes; a press and a release within one frame leave both edges set.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace hh {
namespace {

// The flag is cleared even when the control is already held, so a press after a tap in the same
// frame turns the tap into a hold.
void Press(ControlState& c) {
    c.releaseNextFrame = false;
    if (c.held) return;
    c.held = true;
    c.down = true;
}

void Release(ControlState& c) {
    c.releaseNextFrame = false;
    if (!c.held) return;
    c.held = false;
    c.up = true;
}

// On a control already held this gives no new down edge, but still lets go when the next frame
// opens.
void Tap(ControlState& c) {
    Press(c);
    c.releaseNextFrame = true;
}

// The edges are cleared first, because Release sets `up` for the new frame. A tap in frame 5 is
// down in 5 and up in 6.
void Open(ControlState& c) {
    c.down = false;
    c.up = false;
    if (c.releaseNextFrame) Release(c);
}

bool IsMovementAxis(std::size_t index) {
    return index == static_cast<std::size_t>(InputAxis::Horizontal) ||
           index == static_cast<std::size_t>(InputAxis::Vertical);
}

float MoveTowards(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

}  // namespace

void InputState::BeginFrame() {
    for (ControlState& c : buttons_) Open(c);
    for (ControlState& c : keys_) Open(c);
    Open(pointer_.control);
    pointerFrameStart_ = pointer_.position;
    for (AxisState& a : axes_) {
        if (a.restoreNextFrame) a.raw = *a.restoreNextFrame;
        a.restoreNextFrame.reset();
    }
}

void InputState::EndFrame(float unscaledDelta) {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        AxisState& a = axes_[i];
        if (!IsMovementAxis(i)) {
            a.smoothed = a.raw;
            continue;
        }
        // Opposite signs give a negative product. With smoothed 1, raw -1 and a delta of 0.1 s,
        // the value drops to 0 and then moves to -0.3.
        if (a.raw * a.smoothed < 0.0f) a.smoothed = 0.0f;
        a.smoothed = MoveTowards(a.smoothed, a.raw, kAxisSensitivity * std::max(unscaledDelta, 0.0f));
    }
    pointer_.delta = pointer_.control.down ? glm::vec2(0.0f) : pointer_.position - pointerFrameStart_;
}

void InputState::PressButton(InputButton button) { Press(buttons_[static_cast<std::size_t>(button)]); }
void InputState::ReleaseButton(InputButton button) { Release(buttons_[static_cast<std::size_t>(button)]); }
void InputState::TapButton(InputButton button) { Tap(buttons_[static_cast<std::size_t>(button)]); }

void InputState::PressKey(Key key) { Press(keys_[static_cast<std::size_t>(key)]); }
void InputState::ReleaseKey(Key key) { Release(keys_[static_cast<std::size_t>(key)]); }
void InputState::TapKey(Key key) { Tap(keys_[static_cast<std::size_t>(key)]); }

void InputState::SetAxis(InputAxis axis, float value) {
    AxisState& a = axes_[static_cast<std::size_t>(axis)];
    a.raw = value;
    a.restoreNextFrame.reset();
}

void InputState::TapAxis(InputAxis axis, float value) {
    AxisState& a = axes_[static_cast<std::size_t>(axis)];
    // Only the first tap in a frame saves the value: from 0, taps of 0.5 and 1 still go back to 0.
    if (!a.restoreNextFrame) a.restoreNextFrame = a.raw;
    a.raw = value;
}

void InputState::PressPointer(glm::vec2 position, bool isTouch) {
    pointer_.position = position;
    pointer_.isTouch = isTouch;
    Press(pointer_.control);
}

void InputState::MovePointer(glm::vec2 position) { pointer_.position = position; }

void InputState::ReleasePointer() { Release(pointer_.control); }

void InputState::TapPointer(glm::vec2 position, bool isTouch) {
    PressPointer(position, isTouch);
    pointer_.control.releaseNextFrame = true;
}

void InputState::ReleaseEverything() {
    for (ControlState& button : buttons_)
        if (button.held) Release(button);
    for (ControlState& key : keys_)
        if (key.held) Release(key);
    if (pointer_.control.held) Release(pointer_.control);
    // SetAxis also drops a pending restore, which would otherwise bring a tapped axis back to its
    // earlier value.
    SetAxis(InputAxis::Horizontal, 0.0f);
    SetAxis(InputAxis::Vertical, 0.0f);
}

}  // namespace hh
