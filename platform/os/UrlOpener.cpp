#include "platform/os/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

extern char** environ;

namespace hh {
namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// For log lines: a link is named as it is, except that control characters show as escapes, so a
// refused link cannot forge lines of its own in the log.
std::string Printable(std::string_view url) {
    std::string out;
    for (const char c : url) {
        if (!IsControl(c)) {
            out += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += escaped;
    }
    return out;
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
    if (std::ranges::any_of(url, IsControl)) return "it holds a control character";
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme || std::ranges::find(kAllowedSchemes, *scheme) == kAllowedSchemes.end())
        return "only " + AllowedList() + " links open";
    return std::nullopt;
}

bool UrlOpener::Open(std::string_view url) const {
    if (const std::optional<std::string> why = Refusal(url)) {
        Log::Warning("Refusing to open link '" + Printable(url) + "': " + *why);
        return false;
    }
    const std::string link(url);
    if (options_.program.empty()) {
        Log::Info("Would open link '" + link + "' (no link opener on this run)");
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
        Log::Warning("Could not start '" + program + "' to open link '" + link + "': " + std::strerror(error));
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
