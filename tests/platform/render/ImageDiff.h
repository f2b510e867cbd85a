#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace hh::test {

// An RGB picture, top row first, as FrameCapture holds it and as a screenshot PNG is read back.
struct RgbImage {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgb;
};

// Nothing when the file cannot be read as a picture; `why` then says so.
std::optional<RgbImage> LoadPng(const std::filesystem::path& path, std::string& why);

// How far two pictures of one size are apart.
struct ImageDiff {
    int maxChannelDifference = 0;     // 0-255, over every pixel and channel
    double meanChannelDifference = 0.0;
    long long pixels = 0;
    long long differingPixels = 0;    // pixels with a channel further off than the tolerance

    double DifferingShare() const { return pixels ? static_cast<double>(differingPixels) / static_cast<double>(pixels) : 0.0; }
    std::string Describe() const;
};

// Pictures of different sizes cannot be compared: nothing.
std::optional<ImageDiff> Compare(const RgbImage& a, const RgbImage& b, int tolerance);

// Two drawings of one scene agree when at most `maxShare` of their pixels are off by more than
// `tolerance` in any channel: room for a rounding at an edge, none for a missing or moved thing.
bool Agree(const ImageDiff& diff, double maxShare);

}  // namespace hh::test
