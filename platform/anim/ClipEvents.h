#pragma once

#include <vector>

#include "platform/anim/WrapMode.h"

namespace hh {

class AnimationClip;
struct AnimationEvent;

// The events of `clip` whose times the playhead passed while the playing time went from `from` to
// `to` (unwrapped times; `to` < `from` when it plays backwards), appended in the order they were
// passed. An event is passed once per pass over it: each loop of a looping clip, each way of a
// ping-pong, and just once for a clip that plays once or holds its end. With `fromIncluded` an
// event lying exactly at `from` counts too (the first frame of a play, at time 0).
void CollectEvents(const AnimationClip& clip, WrapMode mode, float from, float to, bool fromIncluded,
                   std::vector<const AnimationEvent*>& passed);

}  // namespace hh
