/*
 * Reads single pixels from a tightly packed RGB picture and writes it out as a PNG; a bad
 * coordinate throws, while a failed save only logs and returns false.
 */
#include "platform/render/FrameCapture.h"

#include <stdexcept>
#include <string>

#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace hh {

glm::ivec3 FrameCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        throw std::out_of_range("pixel " + std::to_string(x) + "," + std::to_string(y) + " outside a " +
                                std::to_string(size.x) + "x" + std::to_string(size.y) + " capture");
    // Widened before multiplying so that large pictures do not overflow int. In a picture 4 wide,
    // pixel (2, 1) starts at byte 18.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool FrameCapture::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Warning("No frame to save as " + path.string());
        return false;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3)) {
        Log::Warning("Cannot write the screenshot " + path.string());
        return false;
    }
    return true;
}

}  // namespace hh
