#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hh {

// Opens links outside the game: web pages in the browser, and the social apps' own links. The
// desktop hands the link to xdg-open as its one argument, never through a shell, so nothing in a
// link (";", "$(...)", quotes) can run as a command.
//
// Only the schemes the game uses open; anything else, an empty link, a link longer than kMaxLength
// bytes, one that is not UTF-8, or one with a control character in it (C0, DEL or C1) is refused
// with a warning naming it, escaped and cut. Link settings come from scene data and may be edited
// by hand, so they are not trusted to be web addresses.
class UrlOpener {
public:
    // Longer than any link the game has, and than browsers and opener programs reliably take.
    static constexpr std::size_t kMaxLength = 2048;
    // http and https for the web pages; fb and twitter for the pages' app links, opened when the
    // app is installed (see InstalledApps).
    static constexpr std::array<std::string_view, 4> kAllowedSchemes{"http", "https", "fb", "twitter"};

    struct Options {
        // Looked up on PATH unless it holds a '/'. Empty: nothing is started, the link is only
        // logged, for headless runs that must not open a browser.
        std::string program = "xdg-open";
        // Wait for the program to exit before Open returns. For tests; the game never waits on a
        // browser, and its finished openers are reaped in the background.
        bool waitForExit = false;
    };

    UrlOpener() = default;
    explicit UrlOpener(Options options) : options_(std::move(options)) {}

    // True when the program was started with the link.
    bool Open(std::string_view url) const;

    // Why a link may not open, or nothing when it may.
    static std::optional<std::string> Refusal(std::string_view url);

private:
    Options options_;
};

// The link opener as game code calls it, like an engine's Application.OpenURL. Main thread only.
class Url {
public:
    static bool Open(std::string_view url) { return Opener().Open(url); }

    static void SetOpener(UrlOpener opener);
    static const UrlOpener& Opener();
};

}  // namespace hh
