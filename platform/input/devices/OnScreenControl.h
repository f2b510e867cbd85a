#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/input/InputNames.h"

namespace hh {

// Identifies one finger for as long as it touches the screen. Devices pick the numbers; the mouse
// acting as a finger uses kMouseFinger, which no touch screen reports.
using FingerId = std::int64_t;
inline constexpr FingerId kMouseFinger = std::numeric_limits<FingerId>::min();

// What the on-screen controls together make of this frame's fingers. Each control adds its part;
// OnScreenControls turns the sum into changes of the input state.
struct ControlOutput {
    std::array<bool, kInputButtonCount> held{};
    std::array<bool, kInputButtonCount> wentDown{};  // pressed at some moment of this frame, even if let go since
    glm::vec2 move{0.0f};
    glm::vec2 look{0.0f};
    float scroll = 0.0f;
};

// A canvas control worked by fingers: a joystick, a look pad, a button. It needs a RectTransform on
// its object. OnScreenControls hands it the fingers that land on it and reads its output once a
// frame; a control only ever hears about its own fingers, in the order they moved.
class OnScreenControl : public Component {
public:
    // Controls with a face are found by the canvas raycast, so anything drawn over them wins. A
    // control that takes uncovered fingers (the look pad) has no face: it gets the fingers that land
    // inside its rectangle on no part of the interface at all.
    virtual bool TakesUncoveredFingers() const { return false; }

    // Positions are screen pixels from the bottom-left, like the pointer's.
    virtual void FingerDown(FingerId finger, glm::vec2 position) = 0;
    virtual void FingerMove(FingerId finger, glm::vec2 position) = 0;
    virtual void FingerUp(FingerId finger) = 0;
    // Adds this frame's part and starts the next frame's.
    virtual void TakeOutput(ControlOutput& output) = 0;

    // A control that goes away lets go of its fingers, so nothing stays held behind a hidden control.
    void OnDisable() override { ReleaseFingers(); }

protected:
    virtual void ReleaseFingers() = 0;
};

}  // namespace hh
