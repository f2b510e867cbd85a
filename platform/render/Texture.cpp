/*
 * Turns pixels, given in memory or decoded from an image file, into immutable textures with their
 * own ids. Both routes end in the constructor, where Checked rejects a buffer that does not match
 * the size. Load also records the resolved path and marks the pixels as coming from a file. That
 * path lets Pixels decode the image again after ReleasePixels has dropped it.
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
    // Relaxed order is enough: callers on several threads need distinct numbers, and nothing else
    // is synchronised through them. The first id is 1.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// The file's pixels as RGBA, or nothing (with a warning) when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file, glm::ivec2& size) {
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image expand the result to four channels whatever the file
    // holds; channels receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("Cannot read the texture " + file.string() + ": " + stbi_failure_reason());
        return {};
    }
    // Widened before multiplying, since 30000 x 30000 x 4 is 3,600,000,000, more than a 32-bit int
    // holds.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(pixels, pixels + bytes);
    stbi_image_free(pixels);
    size = glm::ivec2(width, height);
    return rgba;
}

// The pixels, if they are the size's; throws std::invalid_argument otherwise.
std::vector<std::uint8_t> Checked(glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    // Tested before the byte count: a negative side would turn into a huge unsigned number, and a
    // zero one would accept an empty buffer.
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("a texture needs a positive size, got " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y));
    const std::size_t expected = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    if (rgba.size() != expected)
        throw std::invalid_argument("a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " texture takes " +
                                    std::to_string(expected) + " bytes, got " + std::to_string(rgba.size()));
    return rgba;
}

}  // namespace

Texture::Texture(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options)
    : size_(size), options_(options), id_(NextTextureId()), rgba_(Checked(size, std::move(rgba)), false) {}

std::shared_ptr<const Texture> Texture::FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    return FromPixels(size, std::move(rgba), Options{});
}

std::shared_ptr<const Texture> Texture::FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options) {
    return std::make_shared<const Texture>(size, std::move(rgba), options);
}

std::shared_ptr<const Texture> Texture::Load(const std::filesystem::path& path) { return Load(path, Options{}); }

std::shared_ptr<const Texture> Texture::Load(const std::filesystem::path& path, Options options) {
    const std::filesystem::path file = path.is_relative() ? Assets::Root() / path : path;
    glm::ivec2 size(0);
    std::vector<std::uint8_t> rgba = ReadFile(file, size);
    if (rgba.empty()) return nullptr;
    // Made non-const because the source path and the from-file mark are set after construction;
    // the caller receives it as const.
    auto texture = std::make_shared<Texture>(size, std::move(rgba), options);
    texture->source_ = file;
    texture->rgba_.SetFromFile(true);
    return texture;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    return rgba_.Get([this] {
        glm::ivec2 size(0);
        std::vector<std::uint8_t> rgba = ReadFile(source_, size);
        // A failed read leaves size at 0x0, which never equals the positive size_, so a missing
        // file and a resized one both end in the black pixels below.
        if (size == size_) return rgba;
        Log::Warning("The texture " + source_.string() + " no longer reads as " + std::to_string(size_.x) + "x" +
                     std::to_string(size_.y) + "; it shows transparent black");
        return std::vector<std::uint8_t>(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4, 0);
    });
}

bool Texture::ReleasePixels() const { return rgba_.Release(); }

bool Texture::HoldsPixels() const { return rgba_.Held(); }

}  // namespace hh
