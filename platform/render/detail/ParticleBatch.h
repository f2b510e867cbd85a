#pragma once

#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderStats.h"
#include "platform/render/detail/GlProgram.h"

namespace hh::detail {

struct ParticleView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    unsigned int cullingMask = 0xFFFFFFFFu;
};

// Draws particle systems as camera-facing soft discs (drawn long back along their travel when the
// system streaks), one instanced draw per system: the
// alpha-blended systems farthest first, each with its particles farthest first, then the additive
// ones. Depth is tested, never written.
class ParticleBatch {
public:
    explicit ParticleBatch(bool es);
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    void Draw(const ParticleView& view, const std::vector<ParticleSystem*>& systems, RenderStats& stats);

private:
    void DrawSystem(const ParticleView& view, const ParticleSystem& system, RenderStats& stats);

    GlProgram program_;
    GLint viewProjection_, right_, up_;
    GLuint vertexArray_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<float> staging_;
    std::vector<int> order_;
};

}  // namespace hh::detail
