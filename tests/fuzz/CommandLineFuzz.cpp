// The command line from arbitrary bytes, split into arguments at NUL. A refusal is one bounded
// line; an accepted run length always fits the frame count the app makes of it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = hh::fuzz::AsText(data, size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start <= text.size() && args.size() < 64;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const hh::ParseResult parsed = hh::ParseCommandLine(args);
    if (!parsed.Ok()) {
        hh::fuzz::Require(parsed.error.size() <= 1024);
        for (const char c : parsed.error) hh::fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
        return 0;
    }
    const hh::RunOptions& o = parsed.options;
    if (o.seconds) {
        // As the app turns seconds into frames; an out-of-range cast here is undefined behaviour.
        const auto frames = static_cast<long long>(std::ceil(*o.seconds / o.frameDelta - 1e-9));
        hh::fuzz::Require(frames <= hh::kMaxRunFrames);
    }
    if (o.frames) hh::fuzz::Require(*o.frames >= 1 && *o.frames <= hh::kMaxRunFrames);
    return 0;
}
