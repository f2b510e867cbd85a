/*
 * Checks and owns RGBA8 pixels, handed over by the caller or decoded from an image file, and gives
 * each texture its own id. FromPixels and Load both end in the one constructor, which refuses
 * bytes that do not match the size. Nothing here calls GL, so a texture can be made before there
 * is a context.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include <stb_image.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

std::uint64_t NextTextureId() {
    // Atomic, so textures may be made on several threads at once; relaxed order is enough because
    // only uniqueness matters.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options)
    : size_(size), rgba_(std::move(rgba)), options_(options), id_(NextTextureId()) {
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("a texture needs a positive size, got " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y));
    // Worked out after the sign check, since a negative side would turn into a huge size_t. A 2x3
    // image takes 2 * 3 * 4 = 24 bytes.
    const std::size_t expected = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    if (rgba_.size() != expected)
        throw std::invalid_argument("a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " texture takes " +
                                    std::to_string(expected) + " bytes, got " + std::to_string(rgba_.size()));
}

std::shared_ptr<const Texture> Texture::FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    return FromPixels(size, std::move(rgba), Options{});
}

std::shared_ptr<const Texture> Texture::FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options) {
    return std::make_shared<const Texture>(size, std::move(rgba), options);
}

std::shared_ptr<const Texture> Texture::Load(const std::filesystem::path& path) { return Load(path, Options{}); }

std::shared_ptr<const Texture> Texture::Load(const std::filesystem::path& path, Options options) {
    const std::filesystem::path file = path.is_relative() ? Assets::Root() / path : path;
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so a grey or RGB image also
    // fills width * height * 4 bytes; channels only receives the file's own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("Cannot read the texture " + file.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + bytes);
    stbi_image_free(pixels);
    return std::make_shared<const Texture>(glm::ivec2(width, height), std::move(rgba), options);
}

}  // namespace hh
