/*
 * Allocates the buffers a frame is drawn through and moves the picture between them. Resize has to
 * come first, since the constructor only settles the sample count and scale. Each frame then runs
 * BindForScene, the scene's draws, FinishScene, the overlays, and BlitTo or ReadPixels to take the
 * result out. SeparateScene decides the path: either the scene has its own buffer that FinishScene
 * copies across, or both stages share frame_ and FinishScene merely binds it again.
 */
#include "platform/render/detail/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

namespace hh::detail {
namespace {

void CheckComplete(const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("The ") + which + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
}

// Leaves the new buffer bound to GL_RENDERBUFFER; Resize clears that binding once all its buffers
// are made.
GLuint Renderbuffer(GLenum format, int samples, glm::ivec2 size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return buffer;
}

// Equal sizes copy texel for texel, which is also how a multisampled source gets resolved; only a
// change of size needs linear filtering. Both the read and draw bindings stay changed afterwards,
// so a caller that goes on drawing must bind its target again.
void Blit(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const GLenum filter = fromSize == toSize ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT, filter);
}

}  // namespace

FrameTarget::FrameTarget(int samples, float sceneScale) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // One sample is the same as none, so samples_ ends up either 0 or at least 2, and `samples_ >
    // 0` can stand for multisampling everywhere else.
    if (samples_ <= 1) samples_ = 0;
    // A scale that is not a number keeps the full size.
    sceneScale_ = std::isnan(sceneScale) ? 1.0f : std::clamp(sceneScale, 0.25f, 1.0f);
}

FrameTarget::~FrameTarget() { Release(); }

FrameTarget::Buffer FrameTarget::Make(glm::ivec2 size, int samples, bool depth, const char* which) {
    Buffer buffer;
    glGenFramebuffers(1, &buffer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
    buffer.colour = Renderbuffer(GL_RGBA8, samples, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffer.colour);
    if (depth) {
        buffer.depth = Renderbuffer(GL_DEPTH_COMPONENT24, samples, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.depth);
    }
    CheckComplete(which);
    return buffer;
}

// GL ignores the name 0 when deleting, so a buffer that was never made, or has no depth, can pass
// through here. Resetting the names lets FinishScene tell from a zero framebuffer that downsized_
// is not in use.
void FrameTarget::Free(Buffer& buffer) {
    glDeleteFramebuffers(1, &buffer.framebuffer);
    glDeleteRenderbuffers(1, &buffer.colour);
    glDeleteRenderbuffers(1, &buffer.depth);
    buffer = {};
}

void FrameTarget::Release() {
    Free(frame_);
    Free(scene_);
    Free(downsized_);
    size_ = sceneSize_ = glm::ivec2(0);
}

void FrameTarget::Resize(glm::ivec2 size) {
    if (size == size_) return;
    Release();
    size_ = size;
    // Rounded per axis and kept to at least one pixel: 1921x1080 at a scale of 0.5 gives 961x540.
    sceneSize_ = glm::max(glm::ivec2(glm::round(glm::vec2(size) * sceneScale_)), glm::ivec2(1));

    // The overlays need no depth, so the frame's own buffer has one only when the scene draws there.
    frame_ = Make(size_, 0, !SeparateScene(), "frame");
    if (SeparateScene()) scene_ = Make(sceneSize_, samples_, true, samples_ > 0 ? "multisampled scene" : "scene");
    // A multisampled buffer resolves only into one of its own size.
    if (samples_ > 0 && sceneSize_ != size_) downsized_ = Make(sceneSize_, 0, false, "resolved scene");
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTarget::BindForScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, SeparateScene() ? scene_.framebuffer : frame_.framebuffer);
}

void FrameTarget::FinishScene() const {
    if (SeparateScene()) {
        // With 4 samples at half scale, a 1920x1080 frame resolves at 960x540 first and is
        // stretched after that, because one blit cannot do both.
        if (downsized_.framebuffer != 0) {
            Blit(scene_.framebuffer, sceneSize_, downsized_.framebuffer, sceneSize_);
            Blit(downsized_.framebuffer, sceneSize_, frame_.framebuffer, size_);
        } else {
            Blit(scene_.framebuffer, sceneSize_, frame_.framebuffer, size_);
        }
    }
    BindForOverlays();
}

void FrameTarget::BindForOverlays() const { glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer); }

void FrameTarget::BlitTo(GLuint framebuffer, glm::ivec2 size) const { Blit(frame_.framebuffer, size_, framebuffer, size); }

std::vector<std::uint8_t> FrameTarget::ReadPixels() const {
    // Widened before multiplying, so a large frame's byte count does not overflow int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace hh::detail
