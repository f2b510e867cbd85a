#include "platform/render/detail/Shaders.h"

namespace hh::detail {

std::string ShaderSource(std::string_view body, bool es) {
    std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    source += "#define MAX_LIGHTS " + std::to_string(kMaxLightsPerDraw) + "\n";
    source += body;
    return source;
}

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
uniform sampler2D uNormalMap;  // tangent-space normal in rgb, roughness in a
uniform vec2 uMaps;            // x: 1 with a normal map, y: metres per repeat when mapped by world position, else 0
uniform samplerCube uProbe;     // the nearest reflection probe's picture, sRGB
uniform float uProbeStrength;   // how much of it the surface reflects; 0 for none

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

// A house's walls and floors are boxes of every length: their maps are laid by world position on
// the plane the surface faces most, so a pattern keeps its size in metres on every wall. The
// surface's tangent and bitangent run along that plane's axes.
void WorldMapping(vec3 normal, out vec2 uv, out vec3 tangent, out vec3 bitangent) {
    vec3 a = abs(normal);
    if (a.y >= a.x && a.y >= a.z) {
        uv = vWorldPosition.xz;
        tangent = vec3(1.0, 0.0, 0.0);
        bitangent = vec3(0.0, 0.0, 1.0);
    } else if (a.x >= a.z) {
        uv = vWorldPosition.zy;
        tangent = vec3(0.0, 0.0, -sign(normal.x));
        bitangent = vec3(0.0, 1.0, 0.0);
    } else {
        uv = vWorldPosition.xy;
        tangent = vec3(sign(normal.z), 0.0, 0.0);
        bitangent = vec3(0.0, 1.0, 0.0);
    }
    uv /= uMaps.y;
}

void main() {
    vec3 normal = normalize(vNormal);
    vec2 uv = vUv;
    vec3 tangent = vec3(1.0, 0.0, 0.0);
    vec3 bitangent = vec3(0.0, 1.0, 0.0);
    if (uMaps.y > 0.0) {
        WorldMapping(normal, uv, tangent, bitangent);
    } else if (uMaps.x > 0.0) {
        // The mesh's own coordinates: the frame that carries them, from their change across the pixel.
        vec3 dp1 = dFdx(vWorldPosition), dp2 = dFdy(vWorldPosition);
        vec2 du1 = dFdx(uv), du2 = dFdy(uv);
        vec3 dp2perp = cross(dp2, normal), dp1perp = cross(normal, dp1);
        tangent = dp2perp * du1.x + dp1perp * du2.x;
        bitangent = dp2perp * du1.y + dp1perp * du2.y;
        tangent *= inversesqrt(max(dot(tangent, tangent), 1e-12));
        bitangent *= inversesqrt(max(dot(bitangent, bitangent), 1e-12));
    }
    vec4 albedo = uColour * texture(uTexture, uv);
    float roughness = 1.0;
    if (uMaps.x > 0.0) {
        vec4 bump = texture(uNormalMap, uv);
        vec3 local = bump.rgb * 2.0 - 1.0;
        normal = normalize(tangent * local.x + bitangent * local.y + normal * max(local.z, 0.05));
        roughness = clamp(bump.a, 0.2, 1.0);
    }
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    // With a map the highlight follows its roughness: tight and bright on glaze and polish, broad
    // and faint on plaster and concrete (a normalised Blinn-Phong lobe).
    float alpha = roughness * roughness;
    float exponent = uMaps.x > 0.0 ? 2.0 / (alpha * alpha) - 2.0 : uSpecular.y;
    float strength = uMaps.x > 0.0 ? (0.03 + 0.22 * uSpecular.x) * (exponent + 2.0) / 8.0 : uSpecular.x;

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
        if (strength > 0.0 && facing > 0.0) {
            vec3 halfway = normalize(toLight + toEye);
            specular += light * (strength * pow(max(dot(normal, halfway), 0.0), exponent) * (uMaps.x > 0.0 ? facing : 1.0));
        }
    }

    vec3 colour = albedo.rgb * diffuse + specular + uEmission;
    if (uProbeStrength > 0.0) {
        vec3 seen = texture(uProbe, reflect(-toEye, normal)).rgb;
        colour += pow(seen, vec3(2.2)) * uProbeStrength;
    }
    if (uFog.a > 0.0) {
        float kept = exp(-uFog.a * length(uCameraPosition - vWorldPosition));
        colour = mix(uFog.rgb, colour, kept);
    }
    fragColour = vec4(EncodeSrgb(clamp(colour, 0.0, 1.0)), albedo.a);
}
)";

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
