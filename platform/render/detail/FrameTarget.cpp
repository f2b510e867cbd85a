/*
 * Allocates, resolves and copies the buffers a frame passes through. The order is Resize,
 * BindForDrawing, the drawing itself, Resolve, then BlitTo or ReadPixels; those last two read the
 * plain buffer, so with multisampling they miss the new picture if Resolve is left out. These
 * calls leave their framebuffers bound, so a caller has to bind its own target before it draws
 * elsewhere.
 */
#include "platform/render/detail/FrameTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hh::detail {
namespace {

// Tests the framebuffer that is bound for drawing at the moment, so it has to follow the
// attachments directly. The status is printed in decimal: an incomplete attachment, 0x8CD6, shows
// as 36054.
void CheckComplete(const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("The ") + which + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
}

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

}  // namespace

FrameTarget::FrameTarget(int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a GPU limit of 4, asking for 8 gives 4. A single sample is stored as 0, so samples_ is
    // either 0 or at least 2.
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples_ <= 1) samples_ = 0;
}

FrameTarget::~FrameTarget() { Release(); }

// GL ignores the name 0, so this also works before the first Resize and when no multisampled
// buffers were made. Clearing the size keeps the early return in Resize from matching buffers that
// are gone.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &multisampled_);
    glDeleteRenderbuffers(1, &multisampledColour_);
    glDeleteRenderbuffers(1, &multisampledDepth_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(1, &resolvedColour_);
    glDeleteRenderbuffers(1, &resolvedDepth_);
    multisampled_ = multisampledColour_ = multisampledDepth_ = 0;
    resolved_ = resolvedColour_ = resolvedDepth_ = 0;
    size_ = glm::ivec2(0);
}

void FrameTarget::Resize(glm::ivec2 size) {
    if (size == size_) return;
    Release();
    size_ = size;

    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    resolvedColour_ = Renderbuffer(GL_RGBA8, 0, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
    if (samples_ == 0) {
        // Without multisampling the scene is drawn straight into this framebuffer, so it needs
        // depth. Otherwise the depth test happens in the multisampled one, and only colour is
        // resolved.
        resolvedDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, 0, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    }
    CheckComplete("frame");

    if (samples_ > 0) {
        glGenFramebuffers(1, &multisampled_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
        multisampledColour_ = Renderbuffer(GL_RGBA8, samples_, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColour_);
        multisampledDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, samples_, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_);
        CheckComplete("multisampled frame");
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? multisampled_ : resolved_); }

void FrameTarget::Resolve() const {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // A multisample resolve needs matching rectangles and formats, which is why both colour
    // buffers are GL_RGBA8 and of one size.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::BlitTo(GLuint framebuffer, glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // At equal size each pixel is copied as it is; linear filtering is only for scaling.
    const GLenum filter = size == size_ ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, filter);
}

std::vector<std::uint8_t> FrameTarget::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    if (pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    // RGBA rows are a multiple of 4 bytes long, so alignment 4 adds no padding and the picture
    // fills the vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace hh::detail
