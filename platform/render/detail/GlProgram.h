#pragma once

#include <string>

#include <epoxy/gl.h>

namespace hh::detail {

// A linked vertex + fragment program. Throws std::runtime_error with the driver's log when a
// shader does not compile or link: a broken shader is a bug, not a condition to carry on with.
class GlProgram {
public:
    GlProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the compiler dropped as unused, which GL then ignores on upload.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace hh::detail
