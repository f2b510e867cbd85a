#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace hh {

// The pixels of the canvas's sprite textures, read from PNG files under the asset folder on first
// use and kept by handle. Draw lists carry the handle as their texture id; the renderer uploads the
// pixels once a GL context is at hand, so building a frame needs no GPU.
class UiTextures {
public:
    using Handle = std::uintptr_t;
    static constexpr Handle kNone = 0;
    // The font atlas; the renderer keeps that texture itself.
    static constexpr Handle kFontAtlas = 1;

    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;  // rows top first, 4 bytes a pixel
    };

    // The handle of the texture at that path (relative to the asset folder), loading it the first
    // time; kNone when the file cannot be read, which is reported once per path.
    Handle Acquire(const std::string& texturePath);
    const Pixels* Find(Handle handle) const;

private:
    std::unordered_map<std::string, Handle> byPath_;
    std::unordered_map<Handle, Pixels> pixels_;
    Handle next_ = kFontAtlas + 1;
};

}  // namespace hh
