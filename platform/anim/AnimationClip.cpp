#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

template <class T>
void CheckKeys(const Curve<T>& curve, float length, const std::string& field, std::vector<std::string>& problems) {
    for (const Keyframe<T>& key : curve.Keys())
        if (!std::isfinite(key.time) || key.time < 0.0f || key.time > length + 1e-4f) {
            problems.push_back(field + ": expected key times from 0 to the length " + std::to_string(length));
            return;
        }
}

}  // namespace

BoneTrack& AnimationClip::Track(const std::string& path) {
    for (BoneTrack& track : tracks)
        if (track.path == path) return track;
    tracks.push_back(BoneTrack{path, {}, {}, {}});
    return tracks.back();
}

const BoneTrack* AnimationClip::FindTrack(const std::string& path) const {
    for (const BoneTrack& track : tracks)
        if (track.path == path) return &track;
    return nullptr;
}

void AnimationClip::AddEvent(float time, std::string method) {
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(method)});
}

std::vector<std::string> AnimationClip::Problems() const {
    std::vector<std::string> problems;
    if (name.empty()) problems.push_back("name: expected the clip's name");
    if (!std::isfinite(length) || length <= 0.0f) {
        problems.push_back("length: expected a number above 0");
        return problems;
    }
    for (const BoneTrack& track : tracks) {
        const std::string field = "tracks[" + track.path + "]";
        CheckKeys(track.position, length, field + ".position", problems);
        CheckKeys(track.rotation, length, field + ".rotation", problems);
        CheckKeys(track.scale, length, field + ".scale", problems);
    }
    for (const AnimationEvent& event : events) {
        if (event.method.empty()) problems.push_back("events: expected a method name");
        if (!std::isfinite(event.time) || event.time < 0.0f || event.time > length + 1e-4f)
            problems.push_back("events[" + event.method + "].time: expected a time from 0 to the length");
    }
    return problems;
}

}  // namespace hh
