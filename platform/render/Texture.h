#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace hh {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 image held in memory; the renderer uploads it the first time it is drawn with. Rows run
// top to bottom, as images are stored, and v = 0 samples the bottom row. A texture never changes
// once made: to show something else, give the material another texture.
class Texture {
public:
    struct Options {
        TextureFilter filter = TextureFilter::Trilinear;
        TextureWrap wrap = TextureWrap::Repeat;
        // Colour images are stored in sRGB and are decoded to linear light when sampled; data
        // images (masks, noise) are not.
        bool srgb = true;
    };

    // `rgba` holds width × height × 4 bytes; throws std::invalid_argument otherwise.
    Texture(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options);

    static std::shared_ptr<const Texture> FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<const Texture> FromPixels(glm::ivec2 size, std::vector<std::uint8_t> rgba, Options options);
    // A PNG (or JPEG, TGA, BMP) file; a relative path is taken from the asset folder. Null, with a
    // warning in the log, when the file cannot be read.
    static std::shared_ptr<const Texture> Load(const std::filesystem::path& path);
    static std::shared_ptr<const Texture> Load(const std::filesystem::path& path, Options options);

    glm::ivec2 Size() const { return size_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    const Options& GetOptions() const { return options_; }
    // Distinct for every texture of the process, for the renderer's GPU cache.
    std::uint64_t Id() const { return id_; }

private:
    glm::ivec2 size_;
    std::vector<std::uint8_t> rgba_;
    Options options_;
    std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace hh
