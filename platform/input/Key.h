#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace hh {

// The keys the game reads. Escape is also the Android back key: on a phone that is the only key
// there is, so code that answers "back" reads Key::Escape and works everywhere.
enum class Key {
    Escape,
    E,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Space,
    LeftShift,
    C,
    W,
    A,
    S,
    D,
    Q,
    Z,
    F,
    R,
    G,
    Tab,
    Return,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F11,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F11) + 1;

// The key's name as scripts and messages spell it: "Escape", "Alpha1", "LeftShift"...
std::string_view KeyName(Key key);
// Exact, case-sensitive match of KeyName; nullopt for anything else.
std::optional<Key> KeyFromName(std::string_view name);
// Every key name, comma-separated, for messages that say what was expected.
std::string_view KeyNameList();

}  // namespace hh
