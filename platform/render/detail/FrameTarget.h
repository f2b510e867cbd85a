#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace hh::detail {

// The framebuffer a frame is drawn into. The scene and the overlays go into a multisampled
// buffer, which is resolved into a plain one; that plain one is what the window shows and what a
// screenshot reads, and it keeps the last frame after the window's own buffers have been swapped.
class FrameTarget {
public:
    // `samples` ≤ 1 draws straight into the plain buffer. More are capped at what the GPU allows.
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Reallocates when the size changes; the old picture is then lost.
    void Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

    void BindForDrawing() const;
    void Resolve() const;
    // Copies the resolved picture into `framebuffer` (0 is the window's), scaled to `size`.
    void BlitTo(GLuint framebuffer, glm::ivec2 size) const;
    // RGBA rows of the resolved picture, bottom row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Release();

    int samples_ = 0;
    glm::ivec2 size_{0};
    GLuint multisampled_ = 0;
    GLuint multisampledColour_ = 0;
    GLuint multisampledDepth_ = 0;
    GLuint resolved_ = 0;
    GLuint resolvedColour_ = 0;
    GLuint resolvedDepth_ = 0;
};

}  // namespace hh::detail
