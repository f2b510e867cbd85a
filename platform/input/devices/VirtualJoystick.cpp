/*
 * Turns one finger's offset from the rectangle's centre into a movement vector. FingerDown claims
 * the finger, later moves go through Steer, and lifting it clears the claim, the vector and the
 * knob together. TakeOutput adds the vector to the output, so other controls' movement is kept.
 */
#include "platform/input/devices/VirtualJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Screen.h"
#include "platform/input/devices/DeadZone.h"
#include "platform/ui/RectLayout.h"

namespace hh {

void VirtualJoystick::FingerDown(FingerId finger, glm::vec2 position) {
    if (finger_) return;
    finger_ = finger;
    Steer(position);
}

void VirtualJoystick::FingerMove(FingerId finger, glm::vec2 position) {
    if (finger_ == finger) Steer(position);
}

void VirtualJoystick::FingerUp(FingerId finger) {
    if (finger_ == finger) ReleaseFingers();
}

void VirtualJoystick::TakeOutput(ControlOutput& output) { output.move += value_; }

void VirtualJoystick::ReleaseFingers() {
    finger_.reset();
    value_ = glm::vec2(0.0f);
    if (knob) knob->anchoredPosition = glm::vec2(0.0f);
}

void VirtualJoystick::Steer(glm::vec2 position) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect screen = rect->ScreenRect();
    const float radius = std::min(screen.Size().x, screen.Size().y) * 0.5f;
    if (!(radius > 0.0f)) return;  // scaled to nothing: nowhere to steer from
    glm::vec2 push = (position - screen.Center()) / radius;
    // Dividing by the length keeps the direction: a finger at (3, 4) radii gives (0.6, 0.8), not a
    // corner of (1, 1).
    if (const float length = glm::length(push); length > 1.0f) push /= length;
    value_ = ApplyDeadZone(push, deadZone);

    // The knob follows the finger itself, dead zone and all, so the thumb sees where it is.
    if (knob) {
        // The knob moves in layout units, not those of ScreenRect, so the half-side is measured
        // again here.
        const RectLayout layout = RectLayout::Of(gameObject(), Screen::Size());
        const glm::vec2 units = layout.rect.Size();
        knob->anchoredPosition = push * (std::min(units.x, units.y) * 0.5f);
    }
}

}  // namespace hh
