/*
 * Converts between Key values and their text names through one table indexed by the enum value.
 */
#include "platform/input/Key.h"

#include <array>
#include <string>

namespace hh {
namespace {

// The order must match the Key enum exactly, because both lookups treat the position as the value:
// index 2 is Key::Alpha1.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "Escape", "E", "Alpha1",  "Alpha2", "Alpha3", "Alpha4",    "Alpha5",  "Space",     "LeftShift",
    "C",      "W", "A",       "S",      "D",      "Q",         "Z",       "F",         "R",
    "G",      "Tab", "Return", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F11",
};

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative value wraps to a huge index, so it also gives "?".
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyNameList() {
    // Built on the first call and kept, so the returned view stays valid after the function
    // returns.
    static const std::string list = [] {
        std::string joined;
        for (std::string_view name : kKeyNames) {
            if (!joined.empty()) joined += ", ";
            joined += name;
        }
        return joined;
    }();
    return list;
}

}  // namespace hh
