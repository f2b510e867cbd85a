/*
 * Reads pictures from disk as RGB and measures how far two of them are apart. Compare gathers the
 * counts in an ImageDiff, from which Agree gives a verdict and Describe a line for a failure
 * message.
 */
#include "ImageDiff.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include <stb_image.h>

namespace hh::test {

std::optional<RgbImage> LoadPng(const std::filesystem::path& path, std::string& why) {
    int width = 0, height = 0, channels = 0;
    // The 3 asks for RGB whatever the file holds; `channels` receives the file's own count and
    // goes unused. The deleter frees the pixels on both returns.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 3),
                                                          stbi_image_free);
    if (!pixels) {
        why = path.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return std::nullopt;
    }
    RgbImage image;
    image.size = {width, height};
    // Widened before multiplying, so that a large picture does not overflow int.
    image.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    return image;
}

std::string ImageDiff::Describe() const {
    std::ostringstream text;
    text << differingPixels << " of " << pixels << " pixels differ (" << DifferingShare() * 100.0
         << "%), largest channel difference " << maxChannelDifference << ", mean " << meanChannelDifference;
    return text.str();
}

std::optional<ImageDiff> Compare(const RgbImage& a, const RgbImage& b, int tolerance) {
    if (a.size != b.size || a.rgb.size() != b.rgb.size()) return std::nullopt;
    ImageDiff diff;
    diff.pixels = static_cast<long long>(a.rgb.size() / 3);
    long long total = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        diff.maxChannelDifference = std::max(diff.maxChannelDifference, worst);
        // A pixel counts once, by its worst channel: with a tolerance of 8, differences of 3, 9
        // and 10 add one.
        if (worst > tolerance) ++diff.differingPixels;
    }
    // Two empty pictures keep a mean of 0 instead of dividing by zero.
    if (!a.rgb.empty()) diff.meanChannelDifference = static_cast<double>(total) / static_cast<double>(a.rgb.size());
    return diff;
}

bool Agree(const ImageDiff& diff, double maxShare) { return diff.DifferingShare() <= maxShare; }

}  // namespace hh::test
