#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

// What every fuzz target shares: the bytes as text, and a log that does not echo every complaint
// (millions of runs would spend their time printing).
namespace hh::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
    static const bool quiet = (Log::SetEcho(false), true);
    (void)quiet;
}

// A broken promise is a crash, so libFuzzer keeps the input that broke it.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace hh::fuzz
