/*
 * Draws one camera's view from two lists: solid surfaces with blending off, then see-through ones
 * blended over them. Draw stores the camera, fog and ambient light, Collect fills the lists with
 * what passes the layer mask and the frustum, and DrawItems turns each material into feature bits
 * and asks Use for the matching program. Programs are built when first needed and then kept, and
 * each remembers the pass its shared uniforms were set for. All of this needs a current OpenGL
 * context.
 */
#include "platform/render/detail/ScenePass.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Colour.h"
#include "platform/render/detail/DrawOrder.h"
#include "platform/render/detail/Frustum.h"
#include "platform/render/detail/ProbeSet.h"
#include "platform/render/detail/Shaders.h"

namespace hh::detail {

ScenePass::Program::Program(bool es, unsigned features, int lights)
    : gl("lit", ShaderSource(kLitVertexShader, es), ShaderSource(kLitFragmentShader, es, LitFeatureDefines(features, lights))),
      lightCount(lights) {
    // Locations are fixed once a program is linked, so one lookup serves all draws. In OpenGL a
    // uniform that a variant leaves out has location -1, and glUniform calls on -1 do nothing, so
    // DrawItems can set the same uniforms for every variant.
    u.model = gl.Uniform("uModel");
    u.normalMatrix = gl.Uniform("uNormalMatrix");
    u.viewProjection = gl.Uniform("uViewProjection");
    u.uvTransform = gl.Uniform("uUvTransform");
    u.colour = gl.Uniform("uColour");
    u.emission = gl.Uniform("uEmission");
    u.specular = gl.Uniform("uSpecular");
    u.texture = gl.Uniform("uTexture");
    u.normalMap = gl.Uniform("uNormalMap");
    u.maps = gl.Uniform("uMaps");
    u.cameraPosition = gl.Uniform("uCameraPosition");
    u.ambient = gl.Uniform("uAmbient");
    u.fog = gl.Uniform("uFog");
    u.lightPosition = gl.Uniform("uLightPosition");
    u.lightDirection = gl.Uniform("uLightDirection");
    u.lightColour = gl.Uniform("uLightColour");
    u.lightCone = gl.Uniform("uLightCone");
    u.diffuseColour = gl.Uniform("uDiffuseColour");
    u.diffuseToLight = gl.Uniform("uDiffuseToLight");
    u.probe = gl.Uniform("uProbe");
    u.probeStrength = gl.Uniform("uProbeStrength");
}

ScenePass::ScenePass(bool es) : es_(es) {
    // The plainest programs and those of the house's floors are made at once, so that the first
    // frames do not wait on them; the wallpapers' wait for SrgbInShader, which says which kind the
    // renderer draws them with (each program holds a couple of MB of a software driver's memory).
    for (const int lights : {0, 1}) {
        // Here pass_ and a new program's own pass are both 0, so Use builds and binds but sends no
        // per-pass uniforms; they go up once Draw has raised pass_.
        Use(0, lights);
        Use(kLitSpecular, lights);
        Use(kLitNormalMapped | kLitWorldMapped | kLitSpecular | kLitGreyInMap, lights);
    }
    // Unbinding and clearing current_ go together: were current_ left set, the next Use of that
    // program would skip binding it.
    glUseProgram(0);
    current_ = nullptr;
}

void ScenePass::SrgbInShader(bool inShader) {
    textures_.SrgbInShader(inShader);
    // These bits have to equal what DrawItems works out for such a material, or the programs made
    // here stand idle and a frame waits for another.
    const unsigned wallpaper = kLitTextured | kLitNormalMapped | kLitWorldMapped | kLitSpecular;
    for (const int lights : {0, 1}) Use(inShader ? wallpaper | kLitSrgbInShader : wallpaper, lights);
    glUseProgram(0);
    current_ = nullptr;
}

// The count is rounded up before the lookup, so draws with different numbers of lights can share a
// program. The returned reference survives growth of the map, as each Program has its own
// allocation.
ScenePass::Program& ScenePass::Use(unsigned features, int lights) {
    const int count = LitLightCountFor(lights);
    std::unique_ptr<Program>& slot = programs_[{features, count}];
    if (!slot) slot = std::make_unique<Program>(es_, features, count);
    Program& program = *slot;
    if (current_ != &program) {
        program.gl.Use();
        current_ = &program;
    }
    if (program.pass != pass_) {
        // A pass sets its own uniforms rather than trusting what an earlier one left in the program.
        program.pass = pass_;
        glUniformMatrix4fv(program.u.viewProjection, 1, GL_FALSE, glm::value_ptr(camera_.viewProjection));
        glUniform3fv(program.u.cameraPosition, 1, glm::value_ptr(camera_.position));
        glUniform4fv(program.u.fog, 1, glm::value_ptr(fog_));
        glUniform3fv(program.u.ambient, 1, glm::value_ptr(sceneAmbient_));
        glUniform1i(program.u.texture, 0);
        glUniform1i(program.u.normalMap, kNormalMapTextureUnit);
        glUniform1i(program.u.probe, kProbeTextureUnit);
        program.lightsUploaded = false;
    }
    return program;
}

void ScenePass::Draw(const CameraView& camera, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
                     const RenderSettings& settings, RenderStats& stats) {
    // A new number makes the per-pass uniforms of all programs stale without visiting them; Use
    // refreshes each one when it is next picked.
    ++pass_;
    camera_ = camera;
    sceneAmbient_ = SrgbToLinear(settings.ambientColour);
    // Density 0 turns fog off in the shader, since exp(0) = 1 keeps the whole surface colour.
    // Density 0.1 at a distance of 10 keeps exp(-1), about 37 %.
    fog_ = glm::vec4(SrgbToLinear(settings.fogColour), settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    current_ = nullptr;
    boundProbe_ = 0;

    Collect(camera, renderers, stats);
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque_, lights, stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque pixel stays opaque: 0.5 drawn over 1 gives 0.5 +
    // 1 * 0.5 = 1, where weighting the source alpha by itself would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces leave no depth behind, so one cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, lights, stats);

    // Depth writes go back on because glClear obeys this mask as well: left off, a later depth
    // clear would do nothing.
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
        // The range is tested first because shifting a 32-bit value by a negative count, or by 32
        // or more, is undefined. Layer 5 tests bit 0x20.
        if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) {
            ++stats.renderersCulled;
            continue;
        }
        const glm::mat4& model = renderer->transform().LocalToWorldMatrix();
        const MeshBounds& bounds = renderer->mesh->Bounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
        // The longest model column gives the largest scale of the three axes. Extents (1, 2, 2)
        // have length 3, so scales of (1, 1, 2) make the radius 6.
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
        // The material colour's alpha alone picks the list below; a texture's own alpha has no say
        // in it.
        const Item item{renderer,
                        model,
                        center,
                        radius,
                        glm::dot(center - camera.position, camera.forward),
                        DrawOrder(camera.position, center - reach, center + reach),
                        center - reach,
                        center + reach};
        (renderer->material.colour.a < 1.0f ? transparent_ : opaque_).push_back(item);
    }
}

void ScenePass::DrawItems(const std::vector<Item>& items, const SceneLights& lights, RenderStats& stats) {
    GLuint boundArray = 0;
    GLuint boundTexture = 0;
    GLuint boundNormalMap = 0;
    // Has to agree with the GL_CW set below, since the winding is then changed only when an item's
    // mirroring differs from that of the item before.
    bool mirrored = false;
    glFrontFace(GL_CW);
    for (const Item& item : items) {
        const glm::mat3 linear(item.model);
        // The determinant is the product of the scales, negative when an odd number of them
        // mirror. A uniform scale of 0.001 gives 1e-9 and is still drawn.
        const float determinant = glm::determinant(linear);
        // A flattened object (a scale of 0) covers no pixels, and has no normal matrix either.
        if (std::abs(determinant) < 1e-12f) continue;
        const MeshRenderer& renderer = *item.renderer;
        const Material& material = renderer.material;
        GLuint cube = 0;
        // Worked out before the program is chosen, because whether a probe is in reach decides the
        // kLitReflecting bit.
        const float reflection = ProbeStrength(item, material, cube);
        unsigned features = 0;
        // Grey held in the normal map takes the place of the colour texture, which is then neither
        // sampled nor fetched from the cache.
        const bool greyInMap = material.normalMap && material.greyInNormalMap;
        if (material.texture && !greyInMap) {
            features |= kLitTextured;
            if (textures_.SrgbInShader() && material.texture->GetOptions().srgb) features |= kLitSrgbInShader;
        }
        if (material.normalMap) features |= kLitNormalMapped;
        if (greyInMap) features |= kLitGreyInMap;
        // The shader divides by the map scale, so a scale of 0 has to keep the mesh's own
        // coordinates.
        if (material.mapScale > 0.0f && (material.texture || material.normalMap)) features |= kLitWorldMapped;
        // A normal map brings highlights even at specular 0, as the shader gives such surfaces a
        // base strength of 0.03.
        if (material.normalMap || material.specular > 0.0f) features |= kLitSpecular;
        if (reflection > 0.0f) features |= kLitReflecting;
        // Each draw gets only the lights whose range reaches it, in a program made for that many:
        // most of a house's lamps are rooms away from most of its furniture.
        const LightUniforms reaching = lights.Strongest(item.center, item.radius, item.boxMin, item.boxMax);
        Program& program = Use(features, reaching.count);
        const Uniforms& u = program.u;
        // Comes after Use, as glUniform calls write to the program in use.
        UploadLights(program, reaching);

        // A mirroring scale turns every triangle over, so what faces the camera flips too.
        if ((determinant < 0.0f) != mirrored) {
            mirrored = determinant < 0.0f;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        // The inverse transpose keeps normals square to stretched surfaces. With scales (2, 1, 1),
        // normal (1, 1, 0) becomes (0.5, 1, 0) and the surface direction (1, -1, 0) becomes (2,
        // -1, 0); their dot product is still 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const glm::vec4 colour(SrgbToLinear(glm::vec3(material.colour)), std::clamp(material.colour.a, 0.0f, 1.0f));
        glUniform4fv(u.colour, 1, glm::value_ptr(colour));
        const glm::vec3 emission = SrgbToLinear(material.emission);
        glUniform3fv(u.emission, 1, glm::value_ptr(emission));
        const glm::vec4 uvTransform(material.textureScale, material.textureOffset);
        glUniform4fv(u.uvTransform, 1, glm::value_ptr(uvTransform));
        // Smoothness 0, 0.5 and 1 give exponents of 2, 64 and 2048, so equal steps in smoothness
        // tighten the highlight by equal factors.
        const float exponent = std::exp2(10.0f * std::clamp(material.smoothness, 0.0f, 1.0f) + 1.0f);
        glUniform2f(u.specular, std::max(material.specular, 0.0f), exponent);

        glUniform1f(u.probeStrength, reflection);
        // boundProbe_ is a member, so the binding carries over from the solid list to the
        // see-through one. Going back to unit 0 matters, as the colour texture is bound without
        // choosing a unit.
        if (reflection > 0.0f && cube != boundProbe_) {
            glActiveTexture(GL_TEXTURE0 + kProbeTextureUnit);
            glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
            glActiveTexture(GL_TEXTURE0);
            boundProbe_ = cube;
        }

        glUniform2f(u.maps, material.normalMap ? 1.0f : 0.0f, std::max(material.mapScale, 0.0f));
        if (material.normalMap) {
            const GLuint normalMap = textures_.Get(material.normalMap);
            if (normalMap != boundNormalMap) {
                glActiveTexture(GL_TEXTURE0 + kNormalMapTextureUnit);
                glBindTexture(GL_TEXTURE_2D, normalMap);
                glActiveTexture(GL_TEXTURE0);
                boundNormalMap = normalMap;
            }
        }
        const GLuint texture = textures_.Get(greyInMap ? nullptr : material.texture);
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
float ScenePass::ProbeStrength(const Item& item, const Material& material, GLuint& cube) const {
    // Either factor at 0 makes the surface matt and saves the search for a probe. Specular 0.5 and
    // smoothness 0.8 under a probe of intensity 1 reflect 0.4.
    const float gloss = std::clamp(material.specular, 0.0f, 1.0f) * std::clamp(material.smoothness, 0.0f, 1.0f);
    ProbeSet::Choice probe;
    if (probes_ && gloss > 0.0f) probe = probes_->Nearest(item.center);
    cube = probe.cube;
    return probe.cube ? std::min(gloss * probe.intensity, 1.0f) : 0.0f;
}

// Uniform values belong to a program, so the record of what was last sent is kept in each Program,
// and equal lights in the same pass are not sent again.
void ScenePass::UploadLights(Program& program, const LightUniforms& lights) {
    if (program.lightsUploaded && lights == program.uploadedLights) return;
    const Uniforms& u = program.u;
    // Sent even to a program with no light places, because the diffuse-only light is not part of
    // the count.
    glUniform3fv(u.diffuseColour, 1, glm::value_ptr(lights.diffuseColour));
    glUniform3fv(u.diffuseToLight, 1, glm::value_ptr(lights.diffuseToLight));
    if (program.lightCount > 0) {
        // The program's places past the draw's own lights hold dark bulbs: no colour, and a
        // position, range and cone that keep the shader's arithmetic finite.
        LightUniforms padded = lights;
        for (int i = lights.count; i < program.lightCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Left at zero, the position would make the shader take the inverse square root of 0.
            // Far off and with w 1, the length is nonzero for surfaces near the origin, and the
            // black colour adds nothing.
            padded.position[at] = glm::vec4(0.0f, 1e4f, 0.0f, 1.0f);
            padded.direction[at] = glm::vec4(0.0f, 0.0f, 1.0f, -2.0f);
            padded.colour[at] = glm::vec4(0.0f);
            padded.cone[at] = glm::vec2(0.0f, 1.0f);
        }
        glUniform4fv(u.lightPosition, program.lightCount, glm::value_ptr(padded.position[0]));
        glUniform4fv(u.lightDirection, program.lightCount, glm::value_ptr(padded.direction[0]));
        glUniform4fv(u.lightColour, program.lightCount, glm::value_ptr(padded.colour[0]));
        glUniform2fv(u.lightCone, program.lightCount, glm::value_ptr(padded.cone[0]));
    }
    // The unpadded lights are enough to compare by: the padding follows from their count and the
    // program's fixed lightCount.
    program.uploadedLights = lights;
    program.lightsUploaded = true;
}

}  // namespace hh::detail
