#pragma once

#include <glm/vec3.hpp>

namespace hh {

// Colours the game sets (materials, lights, fog, ambient, clear colour) are sRGB values, as a
// colour picker shows them. Lighting adds and scales light, which only works in linear values, so
// the renderer converts on the way in and encodes again when it writes the pixel.
float SrgbToLinear(float value);
float LinearToSrgb(float value);
glm::vec3 SrgbToLinear(const glm::vec3& colour);
glm::vec3 LinearToSrgb(const glm::vec3& colour);

}  // namespace hh
