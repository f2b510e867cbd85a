/*
 * Turns textures into GL texture names on demand and remembers them by texture id. Get uploads on
 * a miss and answers from the map afterwards, so the mip and sRGB switches affect only what Upload
 * makes after they are set. Entries hold their textures weakly and stay in the map until Purge
 * finds them expired or the cache is destroyed.
 */
#include "platform/render/detail/GpuTextureCache.h"

#include <algorithm>
#include <vector>

namespace hh::detail {
namespace {

GLuint Upload(const Texture& texture, bool blendMipLevels, bool srgbInShader) {
    const Texture::Options& options = texture.GetOptions();
    const glm::ivec2 size = texture.Size();
    // GL's first row is the bottom one, where v = 0 samples.
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    const std::vector<std::uint8_t>& pixels = texture.Pixels();
    // Rows are copied in reverse: in a texture 3 rows high, row 0 of the upload comes from source
    // row 2, row 1 from row 1 and row 2 from row 0.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(size.y - 1 - y)),
                    rowBytes, flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The sRGB format makes the GPU decode on sampling. With decoding left to the shader, the same
    // bytes go up as plain RGBA8 so they are not decoded twice.
    glTexImage2D(GL_TEXTURE_2D, 0, options.srgb && !srgbInShader ? GL_SRGB8_ALPHA8 : GL_RGBA8, size.x, size.y, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (options.filter) {
    case TextureFilter::Point:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        break;
    case TextureFilter::Bilinear:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case TextureFilter::Trilinear:
        // Only this filter reads smaller levels, so only here are they built, and it must follow
        // the upload of level 0 they are made from.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    }
    return name;
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with just one level, the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

// A null texture gets the white one. A miss leaves the new texture bound to the active unit while
// a hit binds nothing, so callers must bind the returned name themselves.
GLuint GpuTextureCache::Get(const TexturePtr& texture) {
    if (!texture) return white_;
    auto found = entries_.find(texture->Id());
    if (found != entries_.end()) return found->second.name;
    const GLuint name = Upload(*texture, blendMipLevels_, srgbInShader_);
    // The driver has its own copy now; a texture read from a file can read it again if another
    // context asks for it.
    texture->ReleasePixels();
    return entries_.emplace(texture->Id(), Entry{texture, name}).first->second.name;
}

void GpuTextureCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            // The GL name goes before the entry that holds it, and erase hands back the next
            // iterator, since the erased one is no longer valid.
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hh::detail
