#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Rereadable.h"

namespace hh {

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 image; the renderer uploads it the first time it is drawn with. Rows run top to bottom, as
// images are stored, and v = 0 samples the bottom row. A texture never changes once made: to show
// something else, give the material another texture. A texture read from a file lets its pixels go
// once the renderer has its own copy (ReleasePixels) and reads the file again if they are asked
// for after that (another context, one made anew after a lost one); one made from pixels keeps them.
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
    // The pixels, read from the file again if they were let go. Should the file no longer read as
    // the same size, the texture is transparent black, with a warning. The reference holds until
    // the next ReleasePixels.
    const std::vector<std::uint8_t>& Pixels() const;
    // Lets the pixels of a texture read from a file go, for the renderer to call once it has
    // uploaded them; whether they went (a texture made from pixels keeps them).
    bool ReleasePixels() const;
    // Whether the pixels are held in memory now.
    bool HoldsPixels() const;
    const Options& GetOptions() const { return options_; }
    // Distinct for every texture of the process, for the renderer's GPU cache.
    std::uint64_t Id() const { return id_; }

private:
    glm::ivec2 size_;
    Options options_;
    std::uint64_t id_;
    std::filesystem::path source_;  // the file read, or empty
    // Read on the loading threads, released and read again on the renderer's.
    Rereadable<std::uint8_t> rgba_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace hh
