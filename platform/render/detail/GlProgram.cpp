/*
 * Builds a GL program from two source strings: each stage is compiled, the two are linked, and the
 * shader objects are then dropped. A failed step deletes what was made so far and throws with the
 * driver's log, so the destructor only has to free a fully built program.
 */
#include "platform/render/detail/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace hh::detail {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and is 0 when there is no log; at least one zeroed char
    // keeps the text below terminated.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is copied out before the shader is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("The " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare GL name that no destructor would free.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader that is still attached is only marked for deletion and goes with the program, so
    // this works whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("The " + name + " shaders do not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace hh::detail
