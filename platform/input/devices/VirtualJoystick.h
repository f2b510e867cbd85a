#pragma once

#include <optional>

#include "platform/core/Ref.h"
#include "platform/input/devices/OnScreenControl.h"
#include "platform/ui/RectTransform.h"

namespace hh {

// The movement thumb stick. A finger that lands on it steers "Horizontal" and "Vertical" by where it
// is from the centre of the joystick's rectangle: the rectangle's edge (the shorter half-side) is a
// full push, farther out stays a full push, and the dead zone keeps a resting thumb from creeping.
// Lifting the finger returns both axes to 0. One finger steers; others that land on it are ignored.
class VirtualJoystick : public OnScreenControl {
public:
    float deadZone = 0.15f;
    // Shown where the finger pushes; moved inside the joystick's rectangle. Optional.
    Ref<RectTransform> knob;

    // Right and up positive, each in -1..1, dead zone applied.
    glm::vec2 Value() const { return value_; }
    bool Steering() const { return finger_.has_value(); }

    void FingerDown(FingerId finger, glm::vec2 position) override;
    void FingerMove(FingerId finger, glm::vec2 position) override;
    void FingerUp(FingerId finger) override;
    void TakeOutput(ControlOutput& output) override;

protected:
    void ReleaseFingers() override;

private:
    void Steer(glm::vec2 position);

    std::optional<FingerId> finger_;
    glm::vec2 value_{0.0f};
};

}  // namespace hh
