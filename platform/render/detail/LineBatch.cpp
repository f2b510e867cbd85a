/*
 * Turns debug line segments into one flat float array, uploads it and draws it with a single GL
 * call. The constructor records the vertex layout in the vertex array, so Draw only has to refill
 * the buffer in that same order.
 */
#include "platform/render/detail/LineBatch.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/detail/Shaders.h"

namespace hh::detail {

LineBatch::LineBatch(bool es)
    : program_("debug line", ShaderSource(kLineVertexShader, es), ShaderSource(kLineFragmentShader, es)),
      viewProjection_(program_.Uniform("uViewProjection")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A vertex is position then colour, six floats or 24 bytes, with the colour starting at byte
    // 12; Draw must fill staging_ in this order.
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

LineBatch::~LineBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

int LineBatch::Draw(const std::vector<LineSegment>& segments, const glm::mat4& viewProjection) {
    if (segments.empty()) return 0;
    staging_.clear();
    staging_.reserve(segments.size() * 12);
    // GL interpolates colour between the two ends, so it is written at both to keep the line one
    // colour; 3 segments give 36 floats and 6 vertices.
    for (const LineSegment& s : segments)
        staging_.insert(staging_.end(), {s.from.x, s.from.y, s.from.z, s.colour.r, s.colour.g, s.colour.b, s.to.x, s.to.y,
                                         s.to.z, s.colour.r, s.colour.g, s.colour.b});
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old storage lets the driver keep drawing last frame's lines meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() * 2));
    glBindVertexArray(0);
    return 1;
}

}  // namespace hh::detail
