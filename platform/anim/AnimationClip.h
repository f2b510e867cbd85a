#pragma once

#include <string>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/anim/WrapMode.h"

namespace hh {

// The keyframes of one transform below the animated object, found by its path of names
// ("Hips/Spine/Head"; empty for the animated object itself). Empty curves leave that part of the
// transform alone.
struct BoneTrack {
    std::string path;
    VectorCurve position;  // local position
    RotationCurve rotation;
    VectorCurve scale;  // local scale
};

// Keyframes of a number that a component lets the clips drive under a name (BindFloat), such as a
// camera's yaw rate.
struct FloatTrack {
    std::string property;
    FloatCurve curve;
};

// A method of the animated object, called by name when the clip's playing time passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
};

// A keyframed motion: a length in seconds, tracks of transforms by path and of numbers by name,
// named events and the wrap mode it asks for. Clips are shared, read-only, by every character that
// plays them.
class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<BoneTrack> tracks;
    std::vector<FloatTrack> floats;
    std::vector<AnimationEvent> events;  // kept in time order by AddEvent

    // The track of that path or number, made on first use.
    BoneTrack& Track(const std::string& path);
    const BoneTrack* FindTrack(const std::string& path) const;
    FloatTrack& Float(const std::string& property);
    void AddEvent(float time, std::string method);
};

}  // namespace hh
