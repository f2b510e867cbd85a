#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GpuMeshCache.h"
#include "platform/render/detail/GpuTextureCache.h"
#include "platform/render/detail/SceneLights.h"

namespace hh::detail {

struct CameraView {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
};

// Draws the renderers one camera sees: solid surfaces nearest first (so hidden pixels are
// rejected before they are shaded), then see-through ones farthest first.
class ProbeSet;

class ScenePass {
public:
    explicit ScenePass(bool es);

    // The reflection probes glossy surfaces reflect; none while null (as when a probe's own
    // picture is taken).
    void UseProbes(const ProbeSet* probes) { probes_ = probes; }
    const ProbeSet* Probes() const { return probes_; }

    void Draw(const CameraView& camera, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
              const RenderSettings& settings, RenderStats& stats);
    // See GpuTextureCache::BlendMipLevels.
    void BlendMipLevels(bool blend) { textures_.BlendMipLevels(blend); }
    // See GpuTextureCache::SrgbInShader.
    void SrgbInShader(bool inShader);
    // Frees the GPU copies of meshes and textures nobody holds any more.
    void Purge();

private:
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec3 center;
        float radius;
        float depth;  // along the camera's forward axis: the order of see-through surfaces
        float order;  // DrawOrder: the order of solid ones
        glm::vec3 boxMin;  // the world box around the mesh
        glm::vec3 boxMax;
    };
    struct Uniforms {
        GLint model, normalMatrix, viewProjection, uvTransform;
        GLint colour, emission, specular, texture, normalMap, maps;
        GLint cameraPosition, ambient, fog;
        GLint lightPosition, lightDirection, lightColour, lightCone;
        GLint diffuseColour, diffuseToLight;
        GLint probe, probeStrength;
    };

    // One lit program: a combination of the shader's features, with the uniforms it keeps and
    // what this pass has set in it so far.
    struct Program {
        Program(bool es, unsigned features, int lightCount);
        GlProgram gl;
        int lightCount;
        Uniforms u{};
        unsigned pass = 0;  // the pass its per-pass uniforms were set for
        LightUniforms uploadedLights;
        bool lightsUploaded = false;
    };

    void Collect(const CameraView& camera, const std::vector<MeshRenderer*>& renderers, RenderStats& stats);
    void DrawItems(const std::vector<Item>& items, const SceneLights& lights, RenderStats& stats);
    // The program for a draw of these features and lights, made the one in use, its pass's
    // uniforms set.
    Program& Use(unsigned features, int lights);
    void UploadLights(Program& program, const LightUniforms& lights);
    float ProbeStrength(const Item& item, const Material& material, GLuint& cube) const;

    bool es_;
    std::map<std::pair<unsigned, int>, std::unique_ptr<Program>> programs_;
    Program* current_ = nullptr;
    unsigned pass_ = 0;
    CameraView camera_;
    glm::vec4 fog_{0.0f};
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    const ProbeSet* probes_ = nullptr;
    // A unit of its own, clear of the surface's textures.
    static constexpr int kProbeTextureUnit = 4;
    static constexpr int kNormalMapTextureUnit = 2;
    GLuint boundProbe_ = 0;
    glm::vec3 sceneAmbient_{0.0f};  // linear
};

}  // namespace hh::detail
