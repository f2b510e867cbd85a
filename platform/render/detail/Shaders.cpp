/*
 * Holds the GLSL text of the lit and line shaders and puts together the source that is compiled. A
 * lit program's text is made from feature bits and a light count: LitLightCountFor rounds the
 * count, LitFeatureDefines writes the switches, and ShaderSource sets them ahead of the body. The
 * lit fragment shader finds the surface colour and normal, sums the lights, adds emission and
 * reflection, mixes in fog and encodes the result to sRGB. The order of the steps matters, as all
 * the sums are made on linear values.
 */
#include "platform/render/detail/Shaders.h"

namespace hh::detail {

std::string ShaderSource(std::string_view body, bool es, std::string_view defines) {
    // GLSL wants #version ahead of all else, so the bodies carry none of their own. ES has no
    // default float precision in fragment shaders, hence the precision lines.
    std::string source = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    // Sizes the shader's light arrays from the same constant as the arrays of LightUniforms, so
    // the two change together.
    source += "#define MAX_LIGHTS " + std::to_string(kMaxLightsPerDraw) + "\n";
    // The switches have to stand before the body, whose #if lines read them.
    source += defines;
    source += body;
    return source;
}

// The world position is passed on because the fragment shader needs it for lights, fog and world
// mapping. The normal is left at whatever length the matrix and interpolation give it, and is
// normalised per pixel. A coordinate of 0.5 with scale 4 and offset 0.25 becomes 2.25. The
// attribute locations 0, 1 and 2 have to match the meshes' vertex arrays.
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

// Rounding up keeps down the number of programs to compile, at the cost of some dark places in the
// loop. The first count that is large enough wins, so the list has to ascend for that to be the
// closest fit: with 0, 2 and 4 in it, three lights would get 4.
int LitLightCountFor(int lights) {
    for (const int count : kLitLightCounts)
        if (count >= lights) return count;
    // SceneLights::Strongest gives no more than kMaxLightsPerDraw lights, so this count still
    // holds them all.
    return kMaxLightsPerDraw;
}

// Each switch is written out as 1 or 0, not just left out when off, because GLSL ES treats an
// undefined name in #if as an error.
std::string LitFeatureDefines(unsigned features, int lightCount) {
    // A constant bound for the light loop; at 0 the loop adds nothing and only ambient and
    // diffuse-only light remain. Within it, a lamp of range 10 seen from 5 away has x = 0.5, a
    // window of 1 - 0.0625 = 0.9375, and so a falloff of 0.879 / 7.25, about 0.12.
    std::string defines = "#define LIGHT_COUNT " + std::to_string(lightCount) + "\n";
    const auto define = [&](const char* name, unsigned bit) {
        defines += std::string("#define ") + name + ((features & bit) != 0 ? " 1\n" : " 0\n");
    };
    define("TEXTURED", kLitTextured);
    // With a normal map, the highlight's exponent comes from the roughness in the map's alpha
    // instead of uSpecular.y: roughness 0.5 gives alpha 0.25 and 2 / 0.0625 - 2 = 30.
    define("NORMAL_MAPPED", kLitNormalMapped);
    // Wins over the mesh's own coordinates: the uv and tangents come from the world position, and
    // uMaps.y has to be above 0.
    define("WORLD_MAPPED", kLitWorldMapped);
    define("SPECULAR", kLitSpecular);
    define("REFLECTING", kLitReflecting);
    // Has an effect only together with TEXTURED and without GREY_IN_MAP, whose grey is decoded in
    // the shader in any case.
    define("SRGB_IN_SHADER", kLitSrgbInShader);
    // Needs NORMAL_MAPPED as well, since the sample it reads is declared only there; DrawItems
    // sets this bit only for materials with a normal map.
    define("GREY_IN_MAP", kLitGreyInMap);
    return defines;
}

// Lighting is done in linear values and encoded to sRGB at the end, since the framebuffer holds
// plain 8-bit values (an sRGB framebuffer would also re-encode whatever the GUI draws on top).
//
// A software renderer runs both sides of every branch for every pixel, so what a surface does
// not use (a texture, a normal map, highlights, a reflection) is left out of its program
// altogether by the feature switches above, rather than skipped at run time.
const char* const kLitFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

uniform vec4 uColour;      // linear rgb, alpha
uniform vec3 uEmission;    // linear
uniform vec2 uSpecular;    // x: strength, y: exponent
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;  // tangent-space normal in rgb, roughness in a
uniform vec2 uMaps;            // y: metres per repeat when mapped by world position
uniform samplerCube uProbe;     // the nearest reflection probe's picture, sRGB
uniform float uProbeStrength;   // how much of it the surface reflects

uniform vec3 uCameraPosition;
uniform vec3 uAmbient;     // linear
uniform vec4 uFog;         // rgb: linear colour, a: density, 0 for none

uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz: position (directional: the direction towards it), w: 0 directional, 1 point or spot
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: where the light shines
uniform vec4 uLightColour[MAX_LIGHTS];     // rgb: linear colour times intensity, a: 1 / range (0 for no range)
// A spot's cone, as scale and offset of the cosine from its axis: 0 at the cone's edge, 1 at its
// fully lit core (scale 0 and offset 1 for no cone).
uniform vec2 uLightCone[MAX_LIGHTS];
uniform vec3 uDiffuseColour;   // linear: a directional light given as its diffuse light alone
uniform vec3 uDiffuseToLight;

out vec4 fragColour;

// The sRGB curve through three square roots, within one step of 255 of the exact power, which a
// software renderer works out several times slower.
vec3 EncodeSrgb(vec3 linear) {
    vec3 low = linear * 12.92;
    vec3 s1 = sqrt(linear);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    vec3 high = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * linear;
    return mix(low, high, step(vec3(0.0031308), linear));
}

// sRGB to linear without a power: above the straight foot, ((c + 0.055) / 1.055)^2.4 as x² times a
// blend of x^0.5, x^0.25 and x, within 0.15 % (every 8-bit value comes back as itself).
float DecodeSrgb(float c) {
    float x = c * 0.947867299 + 0.0521327014;
    float s1 = sqrt(x);
    float high = x * x * (0.800640145 * s1 + 0.271429001 * sqrt(s1) - 0.0726643171 * x);
    return mix(c * 0.0773993808, high, step(0.04045, c));
}
vec3 DecodeSrgb(vec3 c) {
    vec3 x = c * 0.947867299 + 0.0521327014;
    vec3 s1 = sqrt(x);
    vec3 high = x * x * (0.800640145 * s1 + 0.271429001 * sqrt(s1) - 0.0726643171 * x);
    return mix(c * 0.0773993808, high, step(vec3(0.04045), c));
}

void main() {
    vec3 normal = normalize(vNormal);
    vec2 uv = vUv;
#if WORLD_MAPPED
    // A house's walls and floors are boxes of every length: their maps are laid by world position
    // on the plane the surface faces most, so a pattern keeps its size in metres on every wall.
    // The surface's tangent and bitangent run along that plane's axes.
    vec3 a = abs(normal);
    vec3 tangent;
    vec3 bitangent;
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
#elif NORMAL_MAPPED
    // The mesh's own coordinates: the frame that carries them, from their change across the pixel.
    vec3 dp1 = dFdx(vWorldPosition), dp2 = dFdy(vWorldPosition);
    vec2 du1 = dFdx(uv), du2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, normal), dp1perp = cross(normal, dp1);
    vec3 tangent = dp2perp * du1.x + dp1perp * du2.x;
    vec3 bitangent = dp2perp * du1.y + dp1perp * du2.y;
    tangent *= inversesqrt(max(dot(tangent, tangent), 1e-12));
    bitangent *= inversesqrt(max(dot(bitangent, bitangent), 1e-12));
#endif
#if NORMAL_MAPPED
    vec4 bump = texture(uNormalMap, uv);
#endif
#if GREY_IN_MAP
    // One read for colour and bumps: the grey and the normal's x and y, its z rebuilt from them.
    vec4 albedo = vec4(uColour.rgb * DecodeSrgb(bump.r), uColour.a);
    vec3 local = vec3(bump.gb * 2.0 - 1.0, 0.0);
    local.z = sqrt(max(1.0 - dot(local.xy, local.xy), 0.0));
#else
#if TEXTURED
    vec4 texel = texture(uTexture, uv);
#if SRGB_IN_SHADER
    texel.rgb = DecodeSrgb(texel.rgb);
#endif
    vec4 albedo = uColour * texel;
#else
    vec4 albedo = uColour;
#endif
#if NORMAL_MAPPED
    vec3 local = bump.rgb * 2.0 - 1.0;
#endif
#endif
#if NORMAL_MAPPED
    normal = normalize(tangent * local.x + bitangent * local.y + normal * max(local.z, 0.05));
    // The highlight follows the map's roughness: tight and bright on glaze and polish, broad and
    // faint on plaster and concrete (a normalised Blinn-Phong lobe).
    float roughness = clamp(bump.a, 0.2, 1.0);
    float alpha = roughness * roughness;
    float exponent = 2.0 / (alpha * alpha) - 2.0;
    float strength = (0.03 + 0.22 * uSpecular.x) * (exponent + 2.0) / 8.0;
#else
    float exponent = uSpecular.y;
    float strength = uSpecular.x;
#endif
    vec3 toEye = uCameraPosition - vWorldPosition;
    float eyeDistance = length(toEye);
    toEye /= max(eyeDistance, 1e-6);

    vec3 diffuse = uAmbient + uDiffuseColour * max(dot(normal, uDiffuseToLight), 0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        // One form for every kind: a directional light is one with no position (w 0), no range
        // (1 / range 0) and no cone, so the same few steps serve all, with no branch to run.
        vec3 toLight = uLightPosition[i].xyz - vWorldPosition * uLightPosition[i].w;
        float lengthSquared = dot(toLight, toLight);
        float inverseLength = inversesqrt(lengthSquared);
        toLight *= inverseLength;
        // Bright near the light, gone by its range: an inverse square that a window brings
        // smoothly down to zero.
        float x = lengthSquared * inverseLength * uLightColour[i].a;
        float x2 = x * x;
        float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
        float attenuation = window * window / (1.0 + 25.0 * x2);
        // smoothstep from the cone's edge to its core, its division made once on the CPU.
        float core = clamp(dot(-toLight, uLightDirection[i].xyz) * uLightCone[i].x + uLightCone[i].y, 0.0, 1.0);
        attenuation *= core * core * (3.0 - 2.0 * core);
        float facing = max(dot(normal, toLight), 0.0);
        vec3 light = uLightColour[i].rgb * attenuation;
        diffuse += light * facing;
#if SPECULAR
        vec3 halfway = normalize(toLight + toEye);
        float lobe = strength * pow(max(dot(normal, halfway), 0.0), exponent);
#if NORMAL_MAPPED
        lobe *= facing;
#else
        lobe *= step(1e-6, facing);
#endif
        specular += light * lobe;
#endif
    }

    vec3 colour = albedo.rgb * diffuse + specular + uEmission;
#if REFLECTING
    vec3 seen = texture(uProbe, reflect(-toEye, normal)).rgb;
    colour += pow(seen, vec3(2.2)) * uProbeStrength;
#endif
    float kept = exp(-uFog.a * eyeDistance);
    colour = mix(uFog.rgb, colour, kept);
    fragColour = vec4(EncodeSrgb(clamp(colour, 0.0, 1.0)), albedo.a);
}
)";

// There is no model matrix, so line ends are given in world space. The colour is interpolated
// between the two ends and skips the lighting, fog and sRGB encoding of the lit shader.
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
