/*
 * Converts single channels with the piecewise sRGB curve, and colours channel by channel. Input is
 * clamped to 0–1 first, so brighter values are cut to 1.
 */
#include "platform/render/Colour.h"

#include <algorithm>
#include <cmath>

namespace hh {

float SrgbToLinear(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Straight near black, a power curve above: 0.5 becomes about 0.214.
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

glm::vec3 SrgbToLinear(const glm::vec3& colour) {
    return {SrgbToLinear(colour.r), SrgbToLinear(colour.g), SrgbToLinear(colour.b)};
}

glm::vec3 LinearToSrgb(const glm::vec3& colour) {
    return {LinearToSrgb(colour.r), LinearToSrgb(colour.g), LinearToSrgb(colour.b)};
}

}  // namespace hh
