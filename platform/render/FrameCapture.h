#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hh {

// A rendered picture read back from the GPU: RGB, 8 bits a channel, rows from the top.
struct FrameCapture {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgb;

    bool Empty() const { return rgb.empty(); }
    // x from the left, y from the top, as an image viewer counts.
    glm::ivec3 At(int x, int y) const;
    // False, with a warning in the log, when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace hh
