// Compares screenshots of the same runs drawn on two GL contexts, pixel by pixel:
//
//   hh_compare_screenshots TOLERANCE MAX_SHARE FIRST.png SECOND.png [FIRST.png SECOND.png ...]
//
// A pair agrees when at most MAX_SHARE (0 to 1) of its pixels are off by more than TOLERANCE
// (0-255) in a channel. Prints one line a pair; exits 0 when every pair agrees, 1 when one does
// not (or cannot be read, or the sizes differ), 2 on a bad command line.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "ImageDiff.h"

namespace {

template <class T>
bool Parse(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 0;
    double maxShare = 0.0;
    if (argc < 5 || (argc - 3) % 2 != 0 || !Parse(argv[1], tolerance) || tolerance < 0 || tolerance > 255 ||
        !Parse(argv[2], maxShare) || maxShare < 0.0 || maxShare > 1.0) {
        std::cerr << "usage: hh_compare_screenshots TOLERANCE MAX_SHARE FIRST.png SECOND.png [...]\n";
        return 2;
    }
    bool allAgree = true;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string why;
        const auto first = hh::test::LoadPng(argv[i], why);
        const auto second = first ? hh::test::LoadPng(argv[i + 1], why) : std::nullopt;
        if (!first || !second) {
            std::cout << "unreadable: " << why << "\n";
            allAgree = false;
            continue;
        }
        const auto diff = hh::test::Compare(*first, *second, tolerance);
        if (!diff) {
            std::cout << "differ: " << argv[i] << " is " << first->size.x << "x" << first->size.y << ", " << argv[i + 1]
                      << " is " << second->size.x << "x" << second->size.y << "\n";
            allAgree = false;
            continue;
        }
        const bool agree = hh::test::Agree(*diff, maxShare);
        allAgree = allAgree && agree;
        std::cout << (agree ? "agree: " : "differ: ") << argv[i] << " / " << argv[i + 1] << ": " << diff->Describe() << "\n";
    }
    return allAgree ? 0 : 1;
}
