#include <gtest/gtest.h>

#include <string>

#include "platform/core/OutsideText.h"

namespace hh::test {
namespace {

TEST(OutsideTextTest, BytesThatCouldForgeLinesOrDriveATerminalAreEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain words, ünïcödé and 日本", "plain words, ünïcödé and 日本"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nforged 0.000 0 error", "line\\x0aforged 0.000 0 error"},
        {"\r\t\x1b[2J\x7f", "\\x0d\\x09\\x1b[2J\\x7f"},
        {"\xc2\x9b" "31m", "\\u009b31m"},             // C1 CSI, well-formed UTF-8
        {"\x9b" "31m", "\\x9b31m"},                    // the same byte alone is not UTF-8
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u0080\\u009f\xc2\xa0"},  // the C1 range ends at U+009F
        {"abc\xe2\x80\xae" "fed", "abc\\u202efed"},    // right-to-left override
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe6\x97", "\\xe6\\x97"},                    // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(EscapeOutside(c.text), c.shown);
        EXPECT_EQ(QuoteOutside(c.text), "'" + c.shown + "'");
    }
}

TEST(OutsideTextTest, LongTextIsCutAtTheLimitWithAMarkSayingHowMuchIsLeft) {
    EXPECT_EQ(EscapeOutside(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(EscapeOutside(std::string(201, 'x')), std::string(200, 'x') + "...(1 more bytes)");

    const std::string megabyte(1 << 20, 'A');
    const std::string shown = QuoteOutside(megabyte);
    EXPECT_EQ(shown, "'" + std::string(200, 'A') + "...(1048376 more bytes)'");

    // A character is never split by the cut: the three bytes of U+65E5 do not fit after 9 bytes.
    EXPECT_EQ(EscapeOutside("123456789\xe6\x97\xa5", 10), "123456789...(3 more bytes)");
    // Escapes grow the text shown, but the limit counts the bytes given.
    EXPECT_EQ(EscapeOutside(std::string(5, '\0'), 3), "\\x00\\x00\\x00...(2 more bytes)");
}

}  // namespace
}  // namespace hh::test
