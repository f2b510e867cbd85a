#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace hh::test {

// A GL 3.3 core or ES 3.0 context (as HH_GL says) on a hidden window, drawing into a framebuffer
// object of a chosen size: a hidden window's own pixels need not exist, an FBO's always do.
class OffscreenGl {
public:
    // Null when no display or no such context is at hand; `why` then says what was missing.
    static std::unique_ptr<OffscreenGl> Open(glm::ivec2 size, std::string& why);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    glm::ivec2 Size() const { return size_; }
    void Clear(glm::vec4 color);
    // The colour at a pixel counted from the top-left, as a screen reads; each channel 0-255.
    glm::ivec4 PixelAt(int x, int yFromTop) const;
    void ReadBack();
    // What ReadBack read, as a PNG file, for looking at a failure.
    bool SavePng(const std::string& path) const;

private:
    OffscreenGl() = default;

    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    glm::ivec2 size_{0};
    std::vector<unsigned char> pixels_;
};

}  // namespace hh::test
