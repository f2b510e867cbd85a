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

// "once", "loop", "pingpong", "clampforever", "default"; nullopt for anything else.
std::optional<WrapMode> WrapModeFromName(std::string_view name);
std::string WrapModeName(WrapMode mode);

}  // namespace hh
