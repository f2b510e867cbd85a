#pragma once

#include <string>
#include <string_view>

namespace hh::detail {

// The number of lights one draw is lit by: the fragment shader's light arrays hold this many.
inline constexpr int kMaxLightsPerDraw = 8;

// Shader bodies are written once, in the subset GLSL 3.30 and GLSL ES 3.00 share; this puts the
// right version line (and, for ES, the default precisions) in front.
std::string ShaderSource(std::string_view body, bool es, std::string_view defines = {});

// What a surface's lit program does beyond colour and lights, one bit each; each combination is a
// program of its own, with what it leaves out compiled out.
inline constexpr unsigned kLitTextured = 1u;      // samples its texture
inline constexpr unsigned kLitNormalMapped = 2u;  // bumps by a normal map, highlights by its roughness
inline constexpr unsigned kLitWorldMapped = 4u;   // lays its maps by world position
inline constexpr unsigned kLitSpecular = 8u;      // has highlights
inline constexpr unsigned kLitReflecting = 16u;   // reflects a probe's picture
// Its texture holds sRGB colour uploaded as plain values, decoded in the shader after filtering: a
// software renderer samples a plain 8-bit texture several times faster than an sRGB one.
inline constexpr unsigned kLitSrgbInShader = 32u;
// Its normal map carries the surface's grey colour too, one read for both: sRGB grey in r, the
// normal's x and y in g and b (z rebuilt), roughness in a; it has no texture of its own.
inline constexpr unsigned kLitGreyInMap = 64u;
// The light counts a lit program is made for: a draw with fewer lights is given the next count up,
// the rest of its lights left dark. Each program's loop over its lights has a fixed length, so the
// compiler unrolls it: a loop over a count known only when drawing costs a software renderer
// several times the lights themselves.
inline constexpr int kLitLightCounts[] = {0, 1, 2, 3, 4, 8};
int LitLightCountFor(int lights);
// The #define lines that switch a lit program's features on and off and set its light count.
std::string LitFeatureDefines(unsigned features, int lightCount);

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kLineVertexShader;
extern const char* const kLineFragmentShader;

}  // namespace hh::detail
