#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/os/UrlOpener.h"

namespace hh::test {
namespace {

namespace fs = std::filesystem;

// An https link of exactly `length` bytes.
std::string LinkOfLength(std::size_t length) {
    // The prefix is 20 bytes, so LinkOfLength(2048) appends 2028 letters; a length under 20 would
    // cut into the prefix instead.
    std::string link = "https://example.com/";
    link.resize(length, 'a');
    return link;
}

// Every test gets its own folder, where the fake opener writes the arguments it received and where
// the links below would leave a file if anything ran them through a shell.
class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        Log::SetEcho(false);
        // mkdtemp replaces the six X's in place, so it needs a writable buffer that ends with
        // them.
        std::string pattern = (fs::temp_directory_path() / "hh-url-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        // The started program inherits the environment, which is how it learns where to write.
        setenv("HH_FAKE_OPENER_LOG", (folder / "argv").c_str(), 1);
    }
    ~UrlOpenerTest() override {
        // Puts a default opener back, so one installed through the facade doesn't outlive its
        // test.
        Url::SetOpener(UrlOpener{});
        unsetenv("HH_FAKE_OPENER_LOG");
        fs::remove_all(folder);
        Log::SetEcho(true);
    }

    // The fake opener's arguments, or nothing when it never ran.
    std::vector<std::string> ReceivedArguments() const {
        std::ifstream in(folder / "argv", std::ios::binary);
        if (!in) return {};
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> arguments;
        // Relies on a NUL after each argument, the last included. For "a\0bc\0" the ends are 1 and
        // 4, giving "a" and "bc", and start stops at 5, the size. An empty argument is kept as an
        // empty string.
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = all.find('\0', start);
            arguments.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }
    bool SideEffect() const { return fs::exists(folder / "pwned"); }
    std::string Pwn() const { return "touch " + (folder / "pwned").string(); }

    fs::path folder;
    const std::string fake = HH_FAKE_URL_OPENER;
    // Declared after fake, which its initializer reads. Waiting for exit matters because the tests
    // read the argument file as soon as Open returns.
    UrlOpener opener{{.program = fake, .waitForExit = true}};
    LogCapture log;
};

TEST_F(UrlOpenerTest, ALinkReachesTheOpenerAsOneArgumentUntouchedAndNothingRunsIt) {
    const std::vector<std::string> links{
        "https://example.com/a;" + Pwn(),
        "https://example.com/$(" + Pwn() + ")",
        "https://example.com/`" + Pwn() + "`",
        "https://example.com/x' ; " + Pwn() + " ; echo '",
        "https://example.com/x\" && " + Pwn() + " \"",
        "https://example.com/?q=$HOME&r=*|" + Pwn(),
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        // Without this, a link that never arrived could be masked by the previous link's
        // arguments.
        fs::remove(folder / "argv");
        ASSERT_TRUE(opener.Open(link));
        EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{fake, link}));
        EXPECT_FALSE(SideEffect());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

// The 2048-byte link is the longest accepted; the refusal table starts at 2049. The uppercase link
// must arrive with its case kept, and the non-ASCII one with its UTF-8 bytes unescaped.
TEST_F(UrlOpenerTest, TheGamesSchemesOpenInAnyCase) {
    const std::vector<std::string> links{"http://example.com", "https://example.com/page", "HTTPS://EXAMPLE.COM",
                                         "fb://page/1234", "fb://page/", "twitter://user?user_id=42",
                                         "https://example.com/caf\xc3\xa9/\xe6\x97\xa5", LinkOfLength(2048)};
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        fs::remove(folder / "argv");
        EXPECT_TRUE(opener.Open(link));
        EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{fake, link}));
    }
}

TEST_F(UrlOpenerTest, OtherLinksAreRefusedWithAWarningNamingThemAndNothingStarts) {
    struct Case {
        std::string link;
        std::string named;  // as the warning shows it
        std::string why;
    };
    const std::vector<Case> cases{
        {"", "''", "empty"},
        {"file:///etc/passwd", "'file:///etc/passwd'", "only http, https, fb and twitter"},
        {"javascript:alert(1)", "'javascript:alert(1)'", "only http, https, fb and twitter"},
        {"ftp://example.com/x", "'ftp://example.com/x'", "only http, https, fb and twitter"},
        {"--help", "'--help'", "only http, https, fb and twitter"},
        {"example.com", "'example.com'", "only http, https, fb and twitter"},
        {"://example.com", "'://example.com'", "only http, https, fb and twitter"},
        {"https:example.com", "'https:example.com'", "only http, https, fb and twitter"},
        {"https://example.com/\n" + Pwn(), "'https://example.com/\\x0a" + Pwn() + "'", "control character"},
        {"https://example.com/\r\x1b[2J", "'https://example.com/\\x0d\\x1b[2J'", "control character"},
        {std::string("https://example.com/\0x", 22), "'https://example.com/\\x00x'", "control character"},
        {"https://example.com/\xc2\x9b" "31m", "'https://example.com/\\u009b31m'", "control character"},
        {"https://example.com/\xc2\x85", "'https://example.com/\\u0085'", "control character"},
        {"https://example.com/\x9b" "31m", "'https://example.com/\\x9b31m'", "not valid UTF-8"},
        {"https://example.com/\xc0\xaf", "'https://example.com/\\xc0\\xaf'", "not valid UTF-8"},
        {"https://example.com/\xed\xa0\x80", "'https://example.com/\\xed\\xa0\\x80'", "not valid UTF-8"},
        {LinkOfLength(2049), "'" + LinkOfLength(2049).substr(0, 256) + "...(1793 more bytes)'", "longer than 2048 bytes"},
        {LinkOfLength(8 << 20), "'" + LinkOfLength(256) + "...(8388352 more bytes)'", "longer than 2048 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.substr(0, 80));
        // Each case counts its own warnings, and the size check below reads the first record.
        log.Clear();
        EXPECT_FALSE(opener.Open(c.link));
        ASSERT_EQ(log.Count(LogLevel::Warning, "Refusing to open link " + c.named), 1);
        // Bounds the whole line, so even the 8 MiB link can't flood the log.
        EXPECT_LT(log.Records().at(0).message.size(), 400u);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.why), 1);
        EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{});
        EXPECT_FALSE(SideEffect());
    }
}

TEST_F(UrlOpenerTest, AMissingOpenerIsReportedAndAnEmptyOneOnlyLogs) {
    const UrlOpener missing({.program = (folder / "no-such-opener").string(), .waitForExit = true});
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Could not start"), 1);

    // With no program set, Open still returns false, but logs the link at Info instead of starting
    // anything.
    const UrlOpener none({.program = ""});
    EXPECT_FALSE(none.Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Would open link 'https://example.com'"));
    EXPECT_EQ(ReceivedArguments(), std::vector<std::string>{});
}

TEST_F(UrlOpenerTest, TheFacadeOpensWithTheInstalledOpener) {
    Url::SetOpener(opener);
    EXPECT_TRUE(Url::Open("fb://page/1234"));
    EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{fake, "fb://page/1234"}));
    // The facade refuses the same schemes as a direct call.
    EXPECT_FALSE(Url::Open("file:///etc/passwd"));
}

}  // namespace
}  // namespace hh::test
