#include "platform/os/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"

extern char** environ;

namespace hh {
namespace {

// How much of a refused link its warning shows; one that may open is shown whole.
constexpr std::size_t kRefusedLinkShown = 256;

enum class Encoding { Valid, NotUtf8, HasControl };

// Control characters are C0, DEL and C1 (U+0080 to U+009F, which some terminals and programs act
// on as escapes). A link that is not UTF-8 at all could hide one as a lone byte.
Encoding CheckEncoding(std::string_view url) {
    for (std::size_t i = 0; i < url.size();) {
        char32_t c = 0;
        const std::size_t length = Utf8CharLength(url.substr(i), c);
        if (length == 0) return Encoding::NotUtf8;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return Encoding::HasControl;
        i += length;
    }
    return Encoding::Valid;
}

std::string AllowedList() {
    std::string list;
    for (std::size_t i = 0; i < UrlOpener::kAllowedSchemes.size(); ++i) {
        if (i > 0) list += i + 1 == UrlOpener::kAllowedSchemes.size() ? " and " : ", ";
        list += UrlOpener::kAllowedSchemes[i];
    }
    return list;
}

// The scheme, lower case, when the link starts with "scheme://".
std::optional<std::string> SchemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool valid = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return std::nullopt;
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

}  // namespace

std::optional<std::string> UrlOpener::Refusal(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxLength) return "it is longer than " + std::to_string(kMaxLength) + " bytes";
    switch (CheckEncoding(url)) {
        case Encoding::NotUtf8: return "it is not valid UTF-8";
        case Encoding::HasControl: return "it holds a control character";
        case Encoding::Valid: break;
    }
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme || std::ranges::find(kAllowedSchemes, *scheme) == kAllowedSchemes.end())
        return "only " + AllowedList() + " links open";
    return std::nullopt;
}

bool UrlOpener::Open(std::string_view url) const {
    if (const std::optional<std::string> why = Refusal(url)) {
        Log::Warning("Refusing to open link " + QuoteOutside(url, kRefusedLinkShown) + ": " + *why);
        return false;
    }
    const std::string link(url);
    if (options_.program.empty()) {
        Log::Info("Would open link " + QuoteOutside(link, kMaxLength) + " (no link opener on this run)");
        return false;
    }

    // The vector is the whole command: the program, then the link as one argument. No shell
    // ever sees it, so the link is never split, expanded or run.
    std::string program = options_.program;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start " + QuoteOutside(program, 1024) + " to open link " + QuoteOutside(link, kMaxLength) +
                     ": " + std::strerror(error));
        return false;
    }
    if (options_.waitForExit) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    } else {
        // A browser may outlive the game; the opener itself is collected when it is done, so it
        // does not linger as a zombie process.
        std::thread([child] {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    return true;
}

namespace {

UrlOpener& Installed() {
    static UrlOpener opener;
    return opener;
}

}  // namespace

void Url::SetOpener(UrlOpener opener) { Installed() = std::move(opener); }

const UrlOpener& Url::Opener() { return Installed(); }

}  // namespace hh
