/*
 * Finds or creates a clip's tracks by linear search and keeps its events sorted while they are
 * added.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace hh {

BoneTrack& AnimationClip::Track(const std::string& path) {
    for (BoneTrack& track : tracks)
        if (track.path == path) return track;
    // Adding may reallocate the vector, so references from earlier Track calls must not be kept
    // across this one.
    tracks.push_back(BoneTrack{path, {}, {}, {}});
    return tracks.back();
}

const BoneTrack* AnimationClip::FindTrack(const std::string& path) const {
    for (const BoneTrack& track : tracks)
        if (track.path == path) return &track;
    return nullptr;
}

FloatTrack& AnimationClip::Float(const std::string& property) {
    for (FloatTrack& track : floats)
        if (track.property == property) return track;
    floats.push_back(FloatTrack{property, {}});
    return floats.back();
}

void AnimationClip::AddEvent(float time, std::string method) {
    // Inserts after events of equal time, so ties keep the order in which they were added.
    const auto at = std::upper_bound(events.begin(), events.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(method)});
}

}  // namespace hh
