#include "platform/anim/Curve.h"

#include <algorithm>

namespace hh {
namespace {

glm::vec3 Between(const glm::vec3& a, const glm::vec3& b, float t) { return a * (1.0f - t) + b * t; }
glm::quat Between(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

}  // namespace

template <class T>
void Curve<T>::Add(float time, const T& value) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                                     [](const Keyframe<T>& key, float t) { return key.time < t; });
    if (at != keys_.end() && at->time == time) {
        at->value = value;
        return;
    }
    keys_.insert(at, Keyframe<T>{time, value});
}

template <class T>
T Curve<T>::Sample(float time) const {
    if (keys_.empty()) return T{};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe<T>& key) { return t < key.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    return Between(previous->value, next->value, (time - previous->time) / span);
}

template class Curve<glm::vec3>;
template class Curve<glm::quat>;

}  // namespace hh
