/*
 * Turns text from outside the program into something a log line can show. EscapeOutside walks the
 * text from the front, asks Utf8CharLength whether a well-formed character starts at the current
 * byte, then copies, escapes or cuts on that answer. QuoteOutside puts the result in quotes. No
 * state is kept between calls.
 */
#include "platform/core/OutsideText.h"

#include <algorithm>
#include <cstdio>

namespace hh {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Characters that rearrange or hide what follows them on a terminal or in an editor.
bool IsDisplayControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x2028 || c == 0x2029;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    // Twelve bytes are enough: the longest escape used here, a backslash, u and four digits, takes
    // six plus the terminator.
    char escaped[12];
    std::snprintf(escaped, sizeof escaped, format, value);
    out += escaped;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, char32_t& codePoint) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // From here on codePoint may hold partial bits when 0 is returned, so callers must test the
    // length first.
    std::size_t length = 0;
    // The first continuation byte's range rules out overlong forms, surrogates and values past
    // U+10FFFF in one place.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte) || (i == 1 && (byte < low || byte > high))) return 0;
        // Each byte adds six bits: E2 80 AE gives 0x2, then 0x80, then 0x202E.
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return length;
}

std::string EscapeOutside(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 2);
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const std::size_t length = Utf8CharLength(text.substr(i), c);
        // A character that would cross the limit is cut whole rather than split.
        if (i + (length ? length : 1) > limit) break;
        if (length == 0) {
            AppendEscape(out, "\\x%02x", static_cast<unsigned char>(text[i]));
            // Skipping a single byte lets a good character right after a bad one still be found.
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F) AppendEscape(out, "\\x%02x", static_cast<unsigned>(c));
        else if (IsDisplayControl(c)) AppendEscape(out, "\\u%04x", static_cast<unsigned>(c));
        else out.append(text.substr(i, length));
        i += length;
    }
    // The count is in original bytes; escapes can make the output longer than the limit.
    if (i < text.size()) out += "...(" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

std::string QuoteOutside(std::string_view text, std::size_t limit) {
    std::string out(1, '\'');
    out += EscapeOutside(text, limit);
    out += '\'';
    return out;
}

}  // namespace hh
