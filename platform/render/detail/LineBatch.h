#pragma once

#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/render/LineSegment.h"
#include "platform/render/detail/GlProgram.h"

namespace hh::detail {

// Debug lines, streamed to the GPU each frame they are drawn.
class LineBatch {
public:
    explicit LineBatch(bool es);
    ~LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    // One draw call for them all; returns the number of draw calls made (0 for none).
    int Draw(const std::vector<LineSegment>& segments, const glm::mat4& viewProjection);

private:
    GlProgram program_;
    GLint viewProjection_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<float> staging_;
};

}  // namespace hh::detail
