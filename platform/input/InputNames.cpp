/*
 * Maps button and axis enumerators to their script names and back through two tables indexed by
 * enum value. The name lists used in messages are joined from the same tables.
 */
#include "platform/input/InputNames.h"

#include <array>
#include <string>

namespace hh {
namespace {

// The order must match InputButton. A missing entry would still compile and leave an empty name at
// the end.
constexpr std::array<std::string_view, kInputButtonCount> kButtonNames{
    "Fire1", "Fire2", "Jump", "Use", "Sprint", "Crouch", "CameraToggle", "Pause", "Submit", "Cancel",
};

constexpr std::array<std::string_view, kInputAxisCount> kAxisNames{
    "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel",
};

// A match's index is the enum value itself, so no second table is needed.
template <class E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <std::size_t N>
std::string Join(const std::array<std::string_view, N>& names) {
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace

// at() throws std::out_of_range for a value outside the enum.
std::string_view InputButtonName(InputButton button) { return kButtonNames.at(static_cast<std::size_t>(button)); }

std::optional<InputButton> InputButtonFromName(std::string_view name) { return Find<InputButton>(kButtonNames, name); }

// The static string is built on the first call and lives until exit, which keeps the returned view
// valid.
std::string_view InputButtonNameList() {
    static const std::string list = Join(kButtonNames);
    return list;
}

std::string_view InputAxisName(InputAxis axis) { return kAxisNames.at(static_cast<std::size_t>(axis)); }

std::optional<InputAxis> InputAxisFromName(std::string_view name) { return Find<InputAxis>(kAxisNames, name); }

std::string_view InputAxisNameList() {
    static const std::string list = Join(kAxisNames);
    return list;
}

}  // namespace hh
