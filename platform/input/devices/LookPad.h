#pragma once

#include <optional>

#include "platform/input/devices/OnScreenControl.h"

namespace hh {

// The look area, usually the right half of the screen. One finger dragging across it turns the view
// ("Mouse X" right, "Mouse Y" up, this frame's movement); two fingers pinch to zoom ("Mouse Scroll
// Wheel", spreading positive, like a wheel turned away) and do not turn the view meanwhile.
//
// It has no face: it takes only fingers that land on no part of the interface, so buttons drawn
// over it keep working. Movement is measured in canvas units, so a swipe across the same part of
// the screen turns the view as far on any phone.
class LookPad : public OnScreenControl {
public:
    // "Mouse X"/"Mouse Y" per canvas unit dragged. With the look controller's 3 degrees a unit, a
    // swipe across the right half of the screen turns the player about half way round.
    float lookPerUnit = 0.06f;
    // "Mouse Scroll Wheel" per canvas unit the two fingers spread.
    float zoomPerUnit = 0.002f;

    bool TakesUncoveredFingers() const override { return true; }

    void FingerDown(FingerId finger, glm::vec2 position) override;
    void FingerMove(FingerId finger, glm::vec2 position) override;
    void FingerUp(FingerId finger) override;
    void TakeOutput(ControlOutput& output) override;

protected:
    void ReleaseFingers() override;

private:
    struct Finger {
        FingerId id = 0;
        glm::vec2 position{0.0f};  // canvas units
    };

    glm::vec2 ToUnits(glm::vec2 screenPosition) const;
    float Spread() const;

    std::optional<Finger> first_;
    std::optional<Finger> second_;
    glm::vec2 look_{0.0f};
    float zoom_ = 0.0f;
};

}  // namespace hh
