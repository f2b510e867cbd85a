#pragma once

#include <vector>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hh {

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

// Keyframes of one value over a clip's time, kept sorted by time. Between two keys the value is
// interpolated (vectors linearly, rotations along the shorter arc); before the first key it is the
// first key's value and after the last the last one's.
template <class T>
class Curve {
public:
    bool Empty() const { return keys_.empty(); }
    const std::vector<Keyframe<T>>& Keys() const { return keys_; }
    // Inserts in time order; a key at the time of an existing one replaces it.
    void Add(float time, const T& value);
    T Sample(float time) const;

private:
    // For rotations: each stretch between two keys, measured once, so that sampling needs no acos.
    struct Arc {
        float angle = 0.0f;  // 0 when the keys are so close that a straight blend is as good
        float inverseSine = 0.0f;
        float sign = 1.0f;  // -1 when the second key must be flipped to go the shorter way
    };
    void MeasureArcs();

    std::vector<Keyframe<T>> keys_;
    std::vector<Arc> arcs_;
};

using FloatCurve = Curve<float>;
using VectorCurve = Curve<glm::vec3>;
using RotationCurve = Curve<glm::quat>;

extern template class Curve<float>;
extern template class Curve<glm::vec3>;
extern template class Curve<glm::quat>;

}  // namespace hh
