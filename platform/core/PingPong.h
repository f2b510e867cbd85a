#pragma once

#include <cmath>

namespace hh {

// The triangle wave: rises from 0 to `length` as t goes from 0 to `length`, falls back to 0 by
// 2 × `length`, and repeats (negative t mirrors positive). 0 for a length that is not above 0.
inline float PingPong(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t)) return 0.0f;
    const float cycle = std::fmod(std::abs(t), 2.0f * length);
    return cycle <= length ? cycle : 2.0f * length - cycle;
}

}  // namespace hh
