#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

// What a clip does once its time runs past its length.
enum class WrapMode {
    Default,       // whatever the player (or, failing that, Once) says
    Once,          // plays to its end, shows the last frame, then stops
    Loop,          // starts over from the beginning
    PingPong,      // plays backwards to the beginning, then forwards again
    ClampForever,  // holds its last frame and keeps playing (and counting time)
};

// The time inside the clip for a playing time that may lie beyond its length.
float WrappedTime(float time, float length, WrapMode mode);

// Playing times stay within this many seconds either way: past it a float no longer tells one
// frame from the next.
inline constexpr float kLongestPlayingTime = 1.0e6f;

// The playing time moved on by `step`. A step that is not a number, or would run the time past
// kLongestPlayingTime, leaves the time where it is.
float SteppedTime(float time, float step);

// A looping or ping-pong time brought back by whole passes once it has run a long way, so a clip
// that loops for hours keeps the precision of its first pass; other modes keep their time.
float FoldedTime(float time, float length, WrapMode mode);

// "once", "loop", "pingpong", "clampforever", "default"; nullopt for anything else.
std::optional<WrapMode> WrapModeFromName(std::string_view name);
std::string WrapModeName(WrapMode mode);

}  // namespace hh
