/*
 * Draws particle systems as instanced quads that the vertex shader turns towards the camera. Draw
 * picks the systems the camera can see, splits them by blend mode, sets the shared GL state and
 * calls DrawSystem for each. DrawSystem packs one system's particles into staging_, uploads them
 * and issues the draw. The vertex array built in the constructor ties that packing to the shader's
 * inputs, so the three must change together.
 */
#include "platform/render/detail/ParticleBatch.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/detail/Shaders.h"

namespace hh::detail {
namespace {

// The quad is stretched to cover the disc at both ends of the streak. With a size of 0.2 and a
// streak seen 0.6 long, the centre moves 0.3 towards the tail and the half length becomes 0.4, so
// the quad runs from 0.1 ahead of the head to 0.7 behind it. A streak seen end on has no usable
// direction and stays a round disc.
const char* const kParticleVertexShader = R"(
layout(location = 0) in vec2 aCorner;   // -1 to 1 across the sprite
layout(location = 1) in vec4 aCentre;   // xyz: world position, w: size across
layout(location = 2) in vec4 aColour;   // sRGB, alpha
layout(location = 3) in vec3 aStreak;   // world: the way back from the head to the streak's tail

uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;

out vec2 vCorner;
out vec4 vColour;

void main() {
    // A streak is the disc drawn long, from its head back along its travel as the camera sees it.
    vec2 seen = vec2(dot(aStreak, uRight), dot(aStreak, uUp));
    float streakLength = sqrt(dot(seen, seen));
    vec3 along = uRight;
    vec3 across = uUp;
    float halfSize = 0.5 * aCentre.w;
    vec3 centre = aCentre.xyz;
    if (streakLength > 1e-5) {
        vec2 d = seen / streakLength;
        along = uRight * d.x + uUp * d.y;
        across = uUp * d.x - uRight * d.y;
        centre += along * (0.5 * streakLength);
    }
    vec3 world = centre + along * (aCorner.x * (halfSize + 0.5 * streakLength)) + across * (aCorner.y * halfSize);
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Soft discs: full at the centre, fading to nothing at the rim. Colours are written as the sRGB
// values they are given, as the frame holds them.
const char* const kParticleFragmentShader = R"(
in vec2 vCorner;
in vec4 vColour;

out vec4 fragColour;

void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float soft = 1.0 - r2;
    fragColour = vec4(vColour.rgb, vColour.a * soft * soft);
}
)";

// Four for position and size, four for colour, three for the streak. The attribute offsets below
// and the order of insertion in DrawSystem both follow this layout.
constexpr int kFloatsPerParticle = 11;

}  // namespace

ParticleBatch::ParticleBatch(bool es)
    : program_("particles", ShaderSource(kParticleVertexShader, es), ShaderSource(kParticleFragmentShader, es)),
      viewProjection_(program_.Uniform("uViewProjection")),
      right_(program_.Uniform("uRight")),
      up_(program_.Uniform("uUp")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);
    // In triangle strip order: the first three corners make one triangle and the last three the
    // other.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = kFloatsPerParticle * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per particle, while the corners, left at 0,
    // advance with each vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

ParticleBatch::~ParticleBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
}

void ParticleBatch::Draw(const ParticleView& view, const std::vector<ParticleSystem*>& systems, RenderStats& stats) {
    std::vector<const ParticleSystem*> alpha;
    std::vector<const ParticleSystem*> additive;
    for (const ParticleSystem* system : systems) {
        if (system->Particles().empty()) continue;
        const int layer = system->gameObject().layer;
        // The layer is a bit number in the mask, so layer 3 tests the value 8. The range check
        // comes first because shifting by a negative count or by 32 and more is undefined.
        if (layer < 0 || layer > 31 || (view.cullingMask & (1u << layer)) == 0) continue;
        (system->blend == ParticleBlend::Additive ? additive : alpha).push_back(system);
    }
    if (alpha.empty() && additive.empty()) return;
    // Depth is measured along the view direction from the system's own position, not from its
    // particles, so systems that overlap are ordered as wholes.
    const auto depth = [&](const ParticleSystem* s) {
        return glm::dot(s->transform().Position() - view.position, view.forward);
    };
    // Stable, so systems at equal depth keep their list order from frame to frame instead of
    // swapping and flickering.
    std::stable_sort(alpha.begin(), alpha.end(),
                     [&](const ParticleSystem* a, const ParticleSystem* b) { return depth(a) > depth(b); });

    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(right_, 1, glm::value_ptr(view.right));
    glUniform3fv(up_, 1, glm::value_ptr(view.up));
    glBindVertexArray(vertexArray_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Particles fade at the rim, and writing depth would let a nearly clear edge hide what is
    // drawn later behind it.
    glDepthMask(GL_FALSE);
    // Colour at alpha 0.25 takes a quarter of the particle and three quarters of the frame. Alpha
    // has its own factors so that an opaque frame stays opaque: 0.25 + 0.75 * 1 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const ParticleSystem* system : alpha) DrawSystem(view, *system, stats);
    // Adds light and leaves the frame's alpha as it was. Sums come out the same in either order,
    // which is why neither these systems nor their particles are sorted.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    for (const ParticleSystem* system : additive) DrawSystem(view, *system, stats);
    // Puts back depth writes, no blending and culling, whatever was set before the call. A depth
    // mask left off would also stop later depth clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void ParticleBatch::DrawSystem(const ParticleView& view, const ParticleSystem& system, RenderStats& stats) {
    const std::vector<ParticleSystem::Particle>& particles = system.Particles();
    // Sorting indices leaves the system's own particles untouched: depths of 2, 5 and 3 give the
    // order 1, 2, 0. Both order_ and staging_ are members so their memory is reused from one
    // system to the next.
    order_.resize(particles.size());
    std::iota(order_.begin(), order_.end(), 0);
    if (system.blend == ParticleBlend::Alpha) {
        std::sort(order_.begin(), order_.end(), [&](int a, int b) {
            return glm::dot(particles[static_cast<std::size_t>(a)].position - view.position, view.forward) >
                   glm::dot(particles[static_cast<std::size_t>(b)].position - view.position, view.forward);
        });
    }
    staging_.clear();
    staging_.reserve(particles.size() * kFloatsPerParticle);
    for (const int index : order_) {
        const ParticleSystem::Particle& p = particles[static_cast<std::size_t>(index)];
        const glm::vec4 colour = glm::clamp(system.ColourOf(p), 0.0f, 1.0f);
        // Points against the travel: a velocity of (0, -4, 0) with a streak of 0.1 gives (0, 0.4,
        // 0), a tail above a falling particle. A streak of 0 gives no length, and the shader draws
        // a plain disc.
        const glm::vec3 streak = -p.velocity * system.streak;
        staging_.insert(staging_.end(), {p.position.x, p.position.y, p.position.z, system.SizeOf(p), colour.r, colour.g,
                                         colour.b, colour.a, streak.x, streak.y, streak.z});
    }
    // The array buffer binding is not part of the vertex array's state, so it has to be set for
    // the upload. The buffer keeps its name, so the attribute pointers set in the constructor
    // still hold.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphaning the old storage lets the driver keep drawing the last system meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(particles.size());
}

}  // namespace hh::detail
