#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace hh::detail {

// The framebuffers a frame is drawn into. The 3D scene goes into a scene buffer — multisampled,
// and smaller than the frame when the scene is rendered at a scale — which is then resolved and
// stretched into the frame's plain buffer; the overlays draw straight into that plain one at the
// frame's full size, so text stays sharp whatever the scene's scale. The plain buffer is what the
// window shows and what a screenshot reads, and it keeps the last frame after the window's own
// buffers have been swapped. With no samples and a scale of 1 the scene draws into it directly.
class FrameTarget {
public:
    // `samples` ≤ 1 draws without multisampling; more are capped at what the GPU allows.
    // `sceneScale` is clamped to [0.25, 1].
    FrameTarget(int samples, float sceneScale);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Reallocates when the size changes; the old picture is then lost.
    void Resize(glm::ivec2 size);
    glm::ivec2 Size() const { return size_; }
    // The scene's pixels: the frame's size at the scene's scale.
    glm::ivec2 SceneSize() const { return sceneSize_; }
    int Samples() const { return samples_; }
    float SceneScale() const { return sceneScale_; }

    void BindForScene() const;
    // Brings the scene into the frame's plain buffer and binds that for the overlays.
    void FinishScene() const;
    void BindForOverlays() const;
    // Copies the frame into `framebuffer` (0 is the window's), scaled to `size`.
    void BlitTo(GLuint framebuffer, glm::ivec2 size) const;
    // RGBA rows of the frame, bottom row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    struct Buffer {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLuint depth = 0;
    };
    static Buffer Make(glm::ivec2 size, int samples, bool depth, const char* which);
    static void Free(Buffer& buffer);
    void Release();
    bool SeparateScene() const { return samples_ > 0 || sceneSize_ != size_; }

    int samples_ = 0;
    float sceneScale_ = 1.0f;
    glm::ivec2 size_{0};
    glm::ivec2 sceneSize_{0};
    Buffer frame_;       // the frame at full size, single-sampled
    Buffer scene_;       // the scene when it is multisampled or scaled
    Buffer downsized_;   // a multisampled scene resolved at its own size before it is stretched
};

}  // namespace hh::detail
