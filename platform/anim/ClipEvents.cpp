#include "platform/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/anim/AnimationClip.h"

namespace hh {
namespace {

// A frame's time runs over at most this many passes of a clip; further ones are not replayed.
constexpr int kMaximumPasses = 100;

struct Hit {
    double at;
    const AnimationEvent* event;
};

}  // namespace

void CollectEvents(const AnimationClip& clip, WrapMode mode, float from, float to, bool fromIncluded,
                   std::vector<const AnimationEvent*>& passed) {
    if (clip.events.empty() || (from == to && !fromIncluded)) return;
    if (!std::isfinite(from) || !std::isfinite(to)) return;
    const bool forward = to >= from;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const float length = clip.length;
    // Whether playing time `at` lies inside the frame's stretch, its start counting only when asked.
    const auto inside = [&](double at) {
        if (at < lo || at > hi) return false;
        return at != from || fromIncluded;
    };

    std::vector<Hit> hits;
    const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0f;
    if (!repeats) {
        for (const AnimationEvent& event : clip.events)
            if (inside(event.time)) hits.push_back({event.time, &event});
    } else {
        // Passes are counted in whole numbers and placed in double precision: a float count stops
        // moving once it is large (k + 1 == k), and the search would never end.
        const double period = mode == WrapMode::Loop ? length : 2.0 * length;
        const double first = std::max<double>(lo, hi - kMaximumPasses * period);
        for (const AnimationEvent& event : clip.events) {
            // The playing times at which the playhead stands on this event: once per period going
            // forwards, and for a ping-pong once more on the way back (unless that is the same point).
            const double phases[2] = {event.time, 2.0 * length - event.time};
            const bool twice = mode == WrapMode::PingPong && event.time > 0.0f && event.time < length;
            for (const double phase : std::span(phases, twice ? 2 : 1)) {
                const double k = std::ceil((first - phase) / period);
                for (int pass = 0; pass <= kMaximumPasses; ++pass) {
                    const double at = phase + (k + pass) * period;
                    if (at > hi) break;
                    if (inside(at)) hits.push_back({at, &event});
                }
            }
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [forward](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
    for (const Hit& hit : hits) passed.push_back(hit.event);
}

}  // namespace hh
