#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace hh::detail {

// The GPU copies of textures, made on first use and freed at a Purge once nobody holds the
// texture. A material with no texture samples a white one, so one shader serves both.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(const TexturePtr& texture);
    // Whether a trilinear texture blends its two nearest mip levels (else it takes the nearer
    // one): a software renderer samples a texture nearly twice as fast without, and the seam
    // between levels hardly shows on the house's dark, busy surfaces. For textures made from now on.
    void BlendMipLevels(bool blend) { blendMipLevels_ = blend; }
    // Whether colour (sRGB) textures go up as plain 8-bit values for the shader to decode after
    // filtering (kLitSrgbInShader): a software renderer samples them several times faster so. For
    // textures made from now on.
    void SrgbInShader(bool inShader) { srgbInShader_ = inShader; }
    bool SrgbInShader() const { return srgbInShader_; }
    void Purge();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint name = 0;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    bool blendMipLevels_ = true;
    bool srgbInShader_ = false;
};

}  // namespace hh::detail
