#include "platform/render/detail/ScenePass.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Colour.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/ProbeSet.h"
#include "platform/render/detail/Shaders.h"

namespace hh::detail {

ScenePass::ScenePass(bool es)
    : program_("lit", ShaderSource(kLitVertexShader, es), ShaderSource(kLitFragmentShader, es)) {
    u_.model = program_.Uniform("uModel");
    u_.normalMatrix = program_.Uniform("uNormalMatrix");
    u_.viewProjection = program_.Uniform("uViewProjection");
    u_.uvTransform = program_.Uniform("uUvTransform");
    u_.colour = program_.Uniform("uColour");
    u_.emission = program_.Uniform("uEmission");
    u_.specular = program_.Uniform("uSpecular");
    u_.texture = program_.Uniform("uTexture");
    u_.normalMap = program_.Uniform("uNormalMap");
    u_.maps = program_.Uniform("uMaps");
    u_.cameraPosition = program_.Uniform("uCameraPosition");
    u_.ambient = program_.Uniform("uAmbient");
    u_.fog = program_.Uniform("uFog");
    u_.lightCount = program_.Uniform("uLightCount");
    u_.lightPosition = program_.Uniform("uLightPosition");
    u_.lightDirection = program_.Uniform("uLightDirection");
    u_.lightColour = program_.Uniform("uLightColour");
    u_.lightCosInner = program_.Uniform("uLightCosInner");
    u_.probe = program_.Uniform("uProbe");
    u_.probeStrength = program_.Uniform("uProbeStrength");
}

void ScenePass::Draw(const CameraView& camera, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
                     const RenderSettings& settings, RenderStats& stats) {
    program_.Use();
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(camera.position));
    const glm::vec3 ambient = SrgbToLinear(settings.ambientColour);
    glUniform3fv(u_.ambient, 1, glm::value_ptr(ambient));
    const glm::vec4 fog(SrgbToLinear(settings.fogColour), settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0f);
    glUniform4fv(u_.fog, 1, glm::value_ptr(fog));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_.texture, 0);
    glUniform1i(u_.normalMap, kNormalMapTextureUnit);
    glUniform1i(u_.probe, kProbeTextureUnit);
    // A pass sets its own lights rather than trusting what an earlier frame left in the program.
    lightsUploaded_ = false;
    boundProbe_ = 0;

    Collect(camera, renderers, stats);
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_, lights, stats);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, lights, stats);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void ScenePass::Purge() {
    meshes_.Purge();
    textures_.Purge();
}

void ScenePass::Collect(const CameraView& camera, const std::vector<MeshRenderer*>& renderers, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(camera.viewProjection);
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->mesh || renderer->mesh->Indices().empty()) continue;
        const int layer = renderer->gameObject().layer;
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) {
            ++stats.renderersCulled;
            continue;
        }
        const glm::mat4& model = renderer->transform().LocalToWorldMatrix();
        const MeshBounds& bounds = renderer->mesh->Bounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(bounds.Extents()) * scale;
        if (!frustum.SphereVisible(center, radius)) {
            ++stats.renderersCulled;
            continue;
        }
        // The box around the turned mesh: each axis of the box reaches out by the mesh's extents
        // along the model's columns.
        const glm::vec3 reach = glm::abs(glm::vec3(model[0])) * bounds.Extents().x +
                                glm::abs(glm::vec3(model[1])) * bounds.Extents().y +
                                glm::abs(glm::vec3(model[2])) * bounds.Extents().z;
        const Item item{renderer, model, center, radius, glm::dot(center - camera.position, camera.forward),
                        center - reach, center + reach};
        (renderer->material.colour.a < 1.0f ? transparent_ : opaque_).push_back(item);
    }
}

void ScenePass::DrawItems(const std::vector<Item>& items, const SceneLights& lights, RenderStats& stats) {
    GLuint boundArray = 0;
    GLuint boundTexture = 0;
    GLuint boundNormalMap = 0;
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const Item& item : items) {
        const glm::mat3 linear(item.model);
        const float determinant = glm::determinant(linear);
        // A flattened object (a scale of 0) covers no pixels, and has no normal matrix either.
        if (std::abs(determinant) < 1e-12f) continue;
        const MeshRenderer& renderer = *item.renderer;
        const Material& material = renderer.material;
        // Each draw gets only the lights whose range reaches it: the fragment shader's loop stops
        // at the count, and most of a house's lamps are rooms away from most of its furniture.
        UploadLights(lights.Strongest(item.center, item.radius, item.boxMin, item.boxMax));

        // A mirroring scale turns every triangle over, so what faces the camera flips too.
        if ((determinant < 0.0f) != mirrored) {
            mirrored = determinant < 0.0f;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const glm::vec4 colour(SrgbToLinear(glm::vec3(material.colour)), std::clamp(material.colour.a, 0.0f, 1.0f));
        glUniform4fv(u_.colour, 1, glm::value_ptr(colour));
        const glm::vec3 emission = SrgbToLinear(material.emission);
        glUniform3fv(u_.emission, 1, glm::value_ptr(emission));
        const glm::vec4 uvTransform(material.textureScale, material.textureOffset);
        glUniform4fv(u_.uvTransform, 1, glm::value_ptr(uvTransform));
        const float exponent = std::exp2(10.0f * std::clamp(material.smoothness, 0.0f, 1.0f) + 1.0f);
        glUniform2f(u_.specular, std::max(material.specular, 0.0f), exponent);

        UseProbe(item, material);

        glUniform2f(u_.maps, material.normalMap ? 1.0f : 0.0f, std::max(material.mapScale, 0.0f));
        if (material.normalMap) {
            const GLuint normalMap = textures_.Get(material.normalMap);
            if (normalMap != boundNormalMap) {
                glActiveTexture(GL_TEXTURE0 + kNormalMapTextureUnit);
                glBindTexture(GL_TEXTURE_2D, normalMap);
                glActiveTexture(GL_TEXTURE0);
                boundNormalMap = normalMap;
            }
        }
        const GLuint texture = textures_.Get(material.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        const GpuMesh& mesh = meshes_.Get(renderer.mesh);
        if (mesh.vertexArray != boundArray) {
            glBindVertexArray(mesh.vertexArray);
            boundArray = mesh.vertexArray;
        }
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.renderersDrawn;
        stats.triangles += mesh.indexCount / 3;
    }
}

// A glossy surface reflects the nearest probe's picture, by how glossy it is; matt ones, and any
// out of every probe's range, reflect nothing and sample no cube.
void ScenePass::UseProbe(const Item& item, const Material& material) {
    const float gloss = std::clamp(material.specular, 0.0f, 1.0f) * std::clamp(material.smoothness, 0.0f, 1.0f);
    ProbeSet::Choice probe;
    if (probes_ && gloss > 0.0f) probe = probes_->Nearest(item.center);
    const float strength = probe.cube ? std::min(gloss * probe.intensity, 1.0f) : 0.0f;
    glUniform1f(u_.probeStrength, strength);
    if (strength > 0.0f && probe.cube != boundProbe_) {
        glActiveTexture(GL_TEXTURE0 + kProbeTextureUnit);
        glBindTexture(GL_TEXTURE_CUBE_MAP, probe.cube);
        glActiveTexture(GL_TEXTURE0);
        boundProbe_ = probe.cube;
    }
}

void ScenePass::UploadLights(const LightUniforms& lights) {
    if (lightsUploaded_ && lights == uploadedLights_) return;
    glUniform1i(u_.lightCount, lights.count);
    if (lights.count > 0) {
        glUniform4fv(u_.lightPosition, lights.count, glm::value_ptr(lights.position[0]));
        glUniform4fv(u_.lightDirection, lights.count, glm::value_ptr(lights.direction[0]));
        glUniform4fv(u_.lightColour, lights.count, glm::value_ptr(lights.colour[0]));
        glUniform1fv(u_.lightCosInner, lights.count, lights.cosInner.data());
    }
    uploadedLights_ = lights;
    lightsUploaded_ = true;
}

}  // namespace hh::detail
