#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hh {

// How much of a piece of outside text (a file's token, a path, a link, a command-line value) a
// message shows before cutting it: enough to recognise it, never a megabyte in one log line.
inline constexpr std::size_t kOutsideTextLimit = 200;

// Outside text as a message may show it. Bytes that could forge log lines or drive a terminal are
// shown as escapes: C0 controls and DEL as \xNN, C1 controls (U+0080 to U+009F) and the
// bidirectional overrides as \uNNNN, and bytes that are not UTF-8 as \xNN. Past `limit` bytes of
// the original the rest is cut, at a character boundary, with the mark "...(N more bytes)".
std::string EscapeOutside(std::string_view text, std::size_t limit = kOutsideTextLimit);

// The same in single quotes, the way messages name what they were given: 'text'.
std::string QuoteOutside(std::string_view text, std::size_t limit = kOutsideTextLimit);

// The length in bytes of the well-formed UTF-8 character at the start of `text`, or 0 when it does
// not start with one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut
// short). `codePoint` receives the character.
std::size_t Utf8CharLength(std::string_view text, char32_t& codePoint);

}  // namespace hh
