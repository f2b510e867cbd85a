// What the smoke run needs to know of a screenshot without an image tool on the machine:
//
//   hh_png_stats FILE
//       prints "WIDTH HEIGHT COLOURS", COLOURS being the number of distinct RGB colours, so a blank
//       or single-colour frame shows at once
//   hh_png_stats FILE R G B TOLERANCE LEFT TOP RIGHT BOTTOM
//       also prints "BOXWIDTH BOXHEIGHT", the box around the pixels within TOLERANCE (per channel)
//       of that colour inside the given part of the picture (fractions of it, from the top-left),
//       or "0 0" when there are none: the shape of one drawn thing, such as a round button's ring
//
// Exit code 2 for a file it cannot read or arguments it cannot use.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_set>

#include <stb_image.h>

namespace {

bool Number(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 10) {
        std::cerr << "usage: hh_png_stats FILE [R G B TOLERANCE LEFT TOP RIGHT BOTTOM]\n";
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 3);
    if (!pixels) {
        std::cerr << "hh_png_stats: cannot read '" << argv[1] << "': " << stbi_failure_reason() << '\n';
        return 2;
    }
    const auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * width + x) * 3; };

    std::unordered_set<unsigned> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = at(x, y);
            colours.insert(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
        }
    std::cout << width << ' ' << height << ' ' << colours.size();

    if (argc == 10) {
        double v[8];
        for (int i = 0; i < 8; ++i)
            if (!Number(argv[i + 2], v[i])) {
                std::cerr << "\nhh_png_stats: '" << argv[i + 2] << "' is not a number\n";
                stbi_image_free(pixels);
                return 2;
            }
        const int x0 = std::clamp(static_cast<int>(v[4] * width), 0, width);
        const int y0 = std::clamp(static_cast<int>(v[5] * height), 0, height);
        const int x1 = std::clamp(static_cast<int>(v[6] * width), 0, width);
        const int y1 = std::clamp(static_cast<int>(v[7] * height), 0, height);
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = at(x, y);
                bool near = true;
                for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - v[c]) <= v[3];
                if (!near) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (right < 0) std::cout << " 0 0";
        else std::cout << ' ' << right - left + 1 << ' ' << bottom - top + 1;
    }
    std::cout << '\n';
    stbi_image_free(pixels);
    return 0;
}
