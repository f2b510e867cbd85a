/*
 * Turns the drags of up to two fingers into look and zoom amounts. Moves add to running sums,
 * which TakeOutput hands over and zeroes, so several moves between two calls all count. Finger
 * positions are kept in canvas units.
 */
#include "platform/input/devices/LookPad.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Screen.h"
#include "platform/ui/RectLayout.h"

namespace hh {

void LookPad::FingerDown(FingerId finger, glm::vec2 position) {
    const Finger added{finger, ToUnits(position)};
    // A third finger gets no slot, so its moves and lift match nothing.
    if (!first_) first_ = added;
    else if (!second_) second_ = added;
}

void LookPad::FingerMove(FingerId finger, glm::vec2 position) {
    const glm::vec2 units = ToUnits(position);
    if (first_ && second_ && (first_->id == finger || second_->id == finger)) {
        // Measured before the new position is stored: spreading from 100 to 150 units adds 50 *
        // 0.002 = 0.1.
        const float before = Spread();
        (first_->id == finger ? first_ : second_)->position = units;
        zoom_ += (Spread() - before) * zoomPerUnit;
    } else if (first_ && first_->id == finger) {
        look_ += (units - first_->position) * lookPerUnit;
        first_->position = units;
    }
}

// When one of two fingers lifts, the other goes on turning the view from where it is now.
void LookPad::FingerUp(FingerId finger) {
    if (second_ && second_->id == finger) second_.reset();
    if (first_ && first_->id == finger) {
        // Keeps the rule that second_ is set only while first_ is.
        first_ = second_;
        second_.reset();
    }
}

void LookPad::TakeOutput(ControlOutput& output) {
    output.look += look_;
    output.scroll += zoom_;
    look_ = glm::vec2(0.0f);
    zoom_ = 0.0f;
}

void LookPad::ReleaseFingers() {
    first_.reset();
    second_.reset();
    look_ = glm::vec2(0.0f);
    zoom_ = 0.0f;
}

glm::vec2 LookPad::ToUnits(glm::vec2 screenPosition) const {
    const glm::vec2 scale = RectLayout::Of(gameObject(), Screen::Size()).scale;
    // The floor avoids dividing by a zero scale.
    return screenPosition / glm::max(scale, glm::vec2(1e-6f));
}

float LookPad::Spread() const { return glm::distance(first_->position, second_->position); }

}  // namespace hh
