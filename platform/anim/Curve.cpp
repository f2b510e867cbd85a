/*
 * Stores keys sorted by time and interpolates between the two that surround a given time.
 * Rotations follow the arc between keys, using angles and sines that MeasureArcs works out
 * beforehand; other types blend in a straight line.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace hh {
namespace {

// Below this angle between two keys (radians) a normalised straight blend equals the arc.
constexpr float kStraightAngle = 0.01f;

}  // namespace

template <class T>
void Curve<T>::Add(float time, const T& value) {
    // Finds the first key not earlier than the time, which is either the key to replace or the
    // place to insert before.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                                     [](const Keyframe<T>& key, float t) { return key.time < t; });
    if (at != keys_.end() && at->time == time) {
        at->value = value;
        return;
    }
    keys_.insert(at, Keyframe<T>{time, value});
    MeasureArcs();
}

template <class T>
void Curve<T>::MeasureArcs() {
    if constexpr (std::is_same_v<T, glm::quat>) {
        // One arc per neighbouring pair, so arc i belongs to keys i and i + 1.
        arcs_.assign(keys_.empty() ? 0 : keys_.size() - 1, Arc{});
        for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
            const float cosine = glm::dot(keys_[i].value, keys_[i + 1].value);
            Arc& arc = arcs_[i];
            arc.sign = cosine < 0.0f ? -1.0f : 1.0f;
            // Rounding can push the cosine of unit quaternions past 1, where acos gives NaN. The
            // absolute value keeps the angle within a quarter turn, so its sine is not zero below.
            const float angle = std::acos(std::min(std::abs(cosine), 1.0f));
            if (angle > kStraightAngle) {
                arc.angle = angle;
                arc.inverseSine = 1.0f / std::sin(angle);
            }
        }
    }
}

template <class T>
T Curve<T>::Sample(float time) const {
    if (keys_.empty()) return T{};
    if (!(time > keys_.front().time)) return keys_.front().value;  // also a time that is not a number
    if (time >= keys_.back().time) return keys_.back().value;
    // The two checks above leave a time strictly between the first and last key, so both
    // neighbours exist and their times differ. With keys at 1 and 3, time 2.5 gives t = 0.75.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe<T>& key) { return t < key.time; });
    const auto previous = next - 1;
    const float t = (time - previous->time) / (next->time - previous->time);
    if constexpr (std::is_same_v<T, glm::quat>) {
        // Spherical: the shorter way round, at an even angular speed.
        const Arc& arc = arcs_[static_cast<std::size_t>(previous - keys_.begin())];
        if (arc.angle == 0.0f) return glm::normalize(previous->value * (1.0f - t) + next->value * (arc.sign * t));
        // For an angle of 0.785 the inverse sine is 1.414, so halfway both weights are about
        // 0.541.
        const float from = std::sin((1.0f - t) * arc.angle) * arc.inverseSine;
        const float to = std::sin(t * arc.angle) * arc.inverseSine * arc.sign;
        return previous->value * from + next->value * to;
    } else {
        return previous->value * (1.0f - t) + next->value * t;
    }
}

// The member templates are defined in this file alone, so another value type needs its own line
// here and in the header.
template class Curve<float>;
template class Curve<glm::vec3>;
template class Curve<glm::quat>;

}  // namespace hh
