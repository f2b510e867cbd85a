#pragma once

#include <glm/vec2.hpp>

namespace hh {

// A stick's position, at most 1 long, with the dead zone around the centre taken out: anything
// shorter than `deadZone` reads as rest, and the rest of the travel is stretched back over 0..1 so
// that the first movement past the dead zone is a small one, not a jump to `deadZone`. Radial, so
// a diagonal push is not cut off on one axis.
glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadZone);

}  // namespace hh
