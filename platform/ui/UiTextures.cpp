/*
 * Loads sprite pixels on first request and hands out a number for them. Acquire fills two maps,
 * path to handle and handle to pixels, and Find reads the second. Nothing is erased from either,
 * so a handle stays good for the life of the object.
 */
#include "platform/ui/UiTextures.h"

#include <cstring>

#include <stb_image.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace hh {

UiTextures::Handle UiTextures::Acquire(const std::string& texturePath) {
    if (texturePath.empty()) return kNone;
    if (auto found = byPath_.find(texturePath); found != byPath_.end()) return found->second;

    const std::string file = Assets::Path(texturePath).string();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks stb_image for RGBA whatever the file holds, so the size below uses 4 and not
    // channels: 2 by 3 pixels take 24 bytes.
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Warning("Sprite texture " + file + " cannot be read (" + stbi_failure_reason() +
                     "); drawing a plain rectangle instead");
        // Remembering the failure also means the file is not tried again, even if it appears
        // later.
        byPath_.emplace(texturePath, kNone);
        return kNone;
    }
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(pixels.rgba.data(), data, pixels.rgba.size());
    stbi_image_free(data);

    const Handle handle = next_++;
    pixels_.emplace(handle, std::move(pixels));
    byPath_.emplace(texturePath, handle);
    return handle;
}

// The pointer survives later Acquire calls, since unordered_map does not move its elements when it
// grows.
const UiTextures::Pixels* UiTextures::Find(Handle handle) const {
    const auto found = pixels_.find(handle);
    return found == pixels_.end() ? nullptr : &found->second;
}

}  // namespace hh
