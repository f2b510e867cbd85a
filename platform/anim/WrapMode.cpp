/*
 * Turns a playing time that may be negative or past the clip's end into a position inside the
 * clip, and converts wrap modes to and from text. The functions share no state. FoldedTime drops
 * only whole periods, so WrappedTime finds the same position before and after a fold, up to
 * rounding.
 */
#include "platform/anim/WrapMode.h"

#include <algorithm>
#include <cmath>

namespace hh {

float WrappedTime(float time, float length, WrapMode mode) {
    // Negated so that a NaN length ends here too, along with zero and negative ones.
    if (!(length > 0.0f)) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            const float t = std::fmod(time, length);
            // fmod keeps the sign of the time: with length 2, a time of -0.5 stays -0.5 and
            // becomes 1.5.
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2.0f * length);
            if (t < 0.0f) t += 2.0f * length;
            // With length 2 the period is 4: time 7 leaves t = 3, which is on the way back, at 1.
            return t <= length ? t : 2.0f * length - t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

float SteppedTime(float time, float step) {
    const float next = time + step;
    return std::abs(next) <= kLongestPlayingTime ? next : time;  // false for a NaN too
}

float FoldedTime(float time, float length, WrapMode mode) {
    // Far enough out to leave the first passes as they are, near enough to keep a 1/60 s step exact.
    constexpr float kFoldBeyond = 4096.0f;
    if (std::abs(time) < kFoldBeyond || !(length > 0.0f)) return time;
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) return time;
    const double period = mode == WrapMode::Loop ? length : 2.0 * length;
    return static_cast<float>(std::fmod(static_cast<double>(time), period));
}

std::optional<WrapMode> WrapModeFromName(std::string_view name) {
    if (name == "default") return WrapMode::Default;
    if (name == "once") return WrapMode::Once;
    if (name == "loop") return WrapMode::Loop;
    if (name == "pingpong") return WrapMode::PingPong;
    if (name == "clampforever") return WrapMode::ClampForever;
    return std::nullopt;
}

std::string WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once: return "once";
        case WrapMode::Loop: return "loop";
        case WrapMode::PingPong: return "pingpong";
        case WrapMode::ClampForever: return "clampforever";
        case WrapMode::Default: break;
    }
    return "default";
}

}  // namespace hh
