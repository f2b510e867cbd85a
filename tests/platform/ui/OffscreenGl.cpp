/*
 * Gives tests a GL context on a hidden SDL window and a texture-backed framebuffer to draw into.
 * Open builds these in order and stops at the first failure with a reason in `why`; the destructor
 * then releases whatever had been made. The framebuffer stays bound after Open, and Clear and
 * ReadBack act on the bound one. PixelAt and SavePng look only at the copy that ReadBack took, so
 * call it after drawing and before either of them.
 */
#include "OffscreenGl.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/render/GraphicsApi.h"
#include "platform/render/Window.h"

namespace hh::test {

std::unique_ptr<OffscreenGl> OffscreenGl::Open(glm::ivec2 size, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // The context HH_GL names, as the game's window would have it: ctest runs these on both.
    const bool es = DefaultGraphicsApi() == GraphicsApi::Es3;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    // From here each early return runs the destructor, whose SDL_QuitSubSystem pairs with the init
    // above; the return before this point has nothing to undo. Plain new is used because
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl);
    gl->window_ = SDL_CreateWindow("uidraw", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (gl->window_) gl->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(gl->window_));
    if (!gl->context_) {
        why = std::string(es ? "no GL ES 3.0 context: " : "no GL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    KeepLibrariesLoadedForLeakCheck();
    // Equal means the wrong kind: both true is desktop GL when ES was asked for, both false is ES
    // when desktop was.
    if (epoxy_is_desktop_gl() == es) {
        why = std::string("asked for ") + (es ? "ES 3.0" : "GL 3.3") + ", got " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return nullptr;
    }
    gl->size_ = size;
    glGenTextures(1, &gl->colour_);
    glBindTexture(GL_TEXTURE_2D, gl->colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &gl->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    // A new context's viewport is the size of its window, here 64x64, not that of the framebuffer.
    glViewport(0, 0, size.x, size.y);
    return gl;
}

// Copes with a half-built object by skipping null and zero handles. The GL objects go while their
// context still exists, and the context goes before its window.
OffscreenGl::~OffscreenGl() {
    if (context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteTextures(1, &colour_);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::Clear(glm::vec4 color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OffscreenGl::ReadBack() {
    pixels_.assign(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4, 0);
    // Keeps rows exactly size_.x * 4 bytes apart, the spacing PixelAt and SavePng count with.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

// Both coordinates must lie inside the framebuffer. At 320x180, pixel (10, 0) is in row 179, so
// its bytes start at (179 * 320 + 10) * 4 = 229160.
glm::ivec4 OffscreenGl::PixelAt(int x, int yFromTop) const {
    const int row = size_.y - 1 - yFromTop;  // GL reads bottom row first
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(size_.x) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

bool OffscreenGl::SavePng(const std::string& path) const {
    // At 320x180 this is 1280: writing starts at byte 179 * 1280 and steps back 1280 a row until
    // it reaches byte 0.
    const int stride = size_.x * 4;
    // GL's first row is the bottom one; a PNG's is the top.
    return stbi_write_png(path.c_str(), size_.x, size_.y, 4, pixels_.data() + (size_.y - 1) * stride, -stride) != 0;
}

}  // namespace hh::test
