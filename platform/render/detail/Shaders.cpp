/*
 * Holds the GLSL for lit surfaces and debug lines, and completes each body for desktop GL or GL
 * ES. The lit vertex shader passes world-space positions and normals to the fragment shader, which
 * sums ambient and per-light terms, applies the albedo, adds specular and emission, then blends in
 * fog and encodes to sRGB. Its attenuation formula is repeated in SceneLights::Strongest, so the
 * two must change together or lights will be ranked by a falloff that isn't drawn. Fog keeps
 * exp(-density * distance) of the colour: density 0.1 at distance 10 keeps about 0.37.
 */
#include "platform/render/detail/Shaders.h"

namespace hh::detail {

std::string ShaderSource(std::string_view body, bool es) {
    // GLSL requires #version before anything but comments and whitespace, so the bodies carry
    // none. ES has no default float precision in fragment shaders, which makes the precision lines
    // necessary there.
    std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // Becomes "#define MAX_LIGHTS 8", so the shader arrays and the C++ arrays in LightUniforms
    // take their size from the same constant.
    source += "#define MAX_LIGHTS " + std::to_string(kMaxLightsPerDraw) + "\n";
    source += body;
    return source;
}

// The normal may leave here with a length other than one; the fragment shader normalizes it.
// Texture coordinates are scaled before they are offset: with scale (2, 2) and offset (0.5, 0),
// (0.25, 0.5) becomes (1, 1).
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // xy: scale, zw: offset

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

// Lighting is done in linear values and encoded to sRGB at the end, since the framebuffer holds
// plain 8-bit values (an sRGB framebuffer would also re-encode whatever the GUI draws on top).
const char* const kLitFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

uniform vec4 uColour;      // linear rgb, alpha
uniform vec3 uEmission;    // linear
uniform vec2 uSpecular;    // x: strength, y: exponent
uniform sampler2D uTexture;

uniform vec3 uCameraPosition;
uniform vec3 uAmbient;     // linear
uniform vec4 uFog;         // rgb: linear colour, a: density, 0 for none

uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz: position, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: where the light shines, w: cosine of the cone's edge
uniform vec4 uLightColour[MAX_LIGHTS];     // rgb: linear colour times intensity, a: 1 / range
uniform float uLightCosInner[MAX_LIGHTS];  // cosine of the fully lit core of a spot

out vec4 fragColour;

vec3 EncodeSrgb(vec3 linear) {
    vec3 low = linear * 12.92;
    vec3 high = 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055;
    return mix(low, high, step(vec3(0.0031308), linear));
}

void main() {
    vec4 albedo = uColour * texture(uTexture, vUv);
    vec3 normal = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);

    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight;
        float attenuation = 1.0;
        if (uLightPosition[i].w == 0.0) {
            toLight = -uLightDirection[i].xyz;
        } else {
            vec3 offset = uLightPosition[i].xyz - vWorldPosition;
            float distance = length(offset);
            toLight = offset / max(distance, 1e-4);
            // Bright near the light, gone by its range: an inverse square that a window brings
            // smoothly down to zero.
            float x = distance * uLightColour[i].a;
            float x2 = x * x;
            float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
            attenuation = window * window / (1.0 + 25.0 * x2);
            if (uLightPosition[i].w == 2.0) {
                float cosAngle = dot(-toLight, uLightDirection[i].xyz);
                attenuation *= smoothstep(uLightDirection[i].w, uLightCosInner[i], cosAngle);
            }
        }
        float facing = max(dot(normal, toLight), 0.0);
        vec3 light = uLightColour[i].rgb * attenuation;
        diffuse += light * facing;
        if (uSpecular.x > 0.0 && facing > 0.0) {
            vec3 halfway = normalize(toLight + toEye);
            specular += light * (uSpecular.x * pow(max(dot(normal, halfway), 0.0), uSpecular.y));
        }
    }

    vec3 colour = albedo.rgb * diffuse + specular + uEmission;
    if (uFog.a > 0.0) {
        float kept = exp(-uFog.a * length(uCameraPosition - vWorldPosition));
        colour = mix(uFog.rgb, colour, kept);
    }
    fragColour = vec4(EncodeSrgb(clamp(colour, 0.0, 1.0)), albedo.a);
}
)";

// Positions go straight to the view projection, with no model matrix, so they must be in world
// space. Locations 0 and 1 must match the attributes LineBatch sets up.
const char* const kLineVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColour;

uniform mat4 uViewProjection;

out vec3 vColour;

void main() {
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Debug lines are given in sRGB and are written as they are.
const char* const kLineFragmentShader = R"(
in vec3 vColour;
out vec4 fragColour;

void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

}  // namespace hh::detail
