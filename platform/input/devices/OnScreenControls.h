#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/input/InputFeeder.h"
#include "platform/input/devices/OnScreenControl.h"

namespace hh {

// Whether the on-screen controls show, from the "ShowTouchControls" setting: 1 always, 0 never,
// anything else (normally no value at all) follows the device the player last used.
enum class TouchControlsMode { Automatic, Always, Never };

enum class InputDevice { Touch, KeyboardMouse, Gamepad };

// The on-screen controls as an input feeder. Devices report fingers to it; at its turn in the input
// phase it gives each new finger to the control under it, lets the controls follow their fingers,
// and writes what they add up to into the input state: the buttons their fingers hold, the movement
// axes, and this frame's look and zoom (added to whatever other devices gave this frame).
//
// A finger belongs to the control the canvas raycast finds on top where it lands (so an interface
// panel over a control takes the finger instead), or, when it lands on no part of the interface, to
// a control that takes uncovered fingers there. It stays with that control until it lifts, wherever
// it moves. Every finger is followed on its own, so a thumb can steer while another presses Fire1.
//
// It also switches the controls' groups on and off: in automatic mode they show from the first
// touch and hide from the first key, mouse movement or gamepad use.
class OnScreenControls : public InputFeeder {
public:
    static constexpr std::string_view kModeSetting = "ShowTouchControls";
    static TouchControlsMode ModeFromSettings();

    explicit OnScreenControls(InputDevice firstDevice = DefaultDevice());

    // Fingers in screen pixels from the bottom-left; they take effect at the next Feed, in order.
    void FingerDown(FingerId finger, glm::vec2 position);
    void FingerMove(FingerId finger, glm::vec2 position);
    void FingerUp(FingerId finger);
    // Every finger lifted at once, for a window that lost the screen.
    void LiftAllFingers();

    // The player has just used a device. Takes effect at once, so that a feeder reporting a key and
    // then asking the interface what is under the mouse sees the controls already gone.
    void DeviceUsed(InputDevice device);
    InputDevice LastDevice() const { return lastDevice_; }
    bool Shown() const;

    void Feed(InputState& state, const Clock& clock) override;

    // The device a freshly started game expects: the touch screen on a phone, else keyboard and mouse.
    static InputDevice DefaultDevice();

private:
    struct FingerEvent {
        enum class Kind { Down, Move, Up, LiftAll } kind = Kind::Down;
        FingerId finger = 0;
        glm::vec2 position{0.0f};
    };
    struct Finger {
        FingerId id = 0;
        Ref<OnScreenControl> control;  // empty: the finger landed on the interface or on nothing
    };

    void ApplyVisibility();
    void Route(const FingerEvent& event);
    OnScreenControl* ControlAt(glm::vec2 position) const;
    void Write(InputState& state);

    std::vector<FingerEvent> queued_;
    std::vector<Finger> fingers_;
    std::vector<Ref<OnScreenControl>> touched_;  // controls that heard from a finger since the last Feed
    InputDevice lastDevice_;
    std::array<bool, kInputButtonCount> holding_{};
    glm::vec2 move_{0.0f};
};

}  // namespace hh
