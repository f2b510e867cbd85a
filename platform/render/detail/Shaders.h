#pragma once

#include <string>
#include <string_view>

namespace hh::detail {

// The number of lights one draw is lit by: the fragment shader's light arrays hold this many.
inline constexpr int kMaxLightsPerDraw = 8;

// Shader bodies are written once, in the subset GLSL 3.30 and GLSL ES 3.00 share; this puts the
// right version line (and, for ES, the default precisions) in front.
std::string ShaderSource(std::string_view body, bool es);

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kLineVertexShader;
extern const char* const kLineFragmentShader;

}  // namespace hh::detail
