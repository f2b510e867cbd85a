#include "platform/render/detail/ProbeSet.h"

#include <algorithm>
#include <array>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/detail/ScenePass.h"

namespace hh::detail {
namespace {

// GL's cube faces in order, each with the up that makes a right-handed view of it land the way
// cube sampling reads it back, so the shader samples with plain world directions.
struct Face {
    glm::vec3 forward;
    glm::vec3 up;
};
constexpr std::array<Face, 6> kFaces{{{{1, 0, 0}, {0, -1, 0}},
                                      {{-1, 0, 0}, {0, -1, 0}},
                                      {{0, 1, 0}, {0, 0, 1}},
                                      {{0, -1, 0}, {0, 0, -1}},
                                      {{0, 0, 1}, {0, -1, 0}},
                                      {{0, 0, -1}, {0, -1, 0}}}};

}  // namespace

ProbeSet::~ProbeSet() {
    for (auto& [probe, entry] : entries_) Free(entry);
}

void ProbeSet::Free(Entry& entry) {
    glDeleteFramebuffers(1, &entry.framebuffer);
    glDeleteRenderbuffers(1, &entry.depth);
    glDeleteTextures(1, &entry.cube);
    entry.framebuffer = entry.depth = entry.cube = 0;
    entry.size = 0;
}

void ProbeSet::Allocate(Entry& entry, int size) {
    Free(entry);
    entry.size = size;
    glGenTextures(1, &entry.cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, entry.cube);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glGenRenderbuffers(1, &entry.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &entry.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
}

bool ProbeSet::Capture(ScenePass& scene, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
                       const RenderSettings& settings, RenderStats& stats) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.probe) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    bool captured = false;
    for (ReflectionProbe* probe : ReflectionProbe::AllEnabled()) {
        Entry& entry = entries_[probe];
        const int size = std::clamp(probe->resolution, 4, 1024);
        if (!entry.probe) entry.probe = probe;
        if (!probe->RenderPending() && entry.size == size) continue;
        if (entry.size != size) Allocate(entry, size);
        Render(entry, scene, renderers, lights, settings, stats);
        probe->pending_ = false;
        ++probe->renders_;
        ++stats.probeRenders;
        captured = true;
    }
    return captured;
}

// The scene as the probe sees it, without reflections of its own: the pass draws with no probes
// while a picture is taken. The right-handed views mirror the winding, so both faces are drawn.
void ProbeSet::Render(Entry& entry, ScenePass& scene, const std::vector<MeshRenderer*>& renderers,
                      const SceneLights& lights, const RenderSettings& settings, RenderStats& stats) {
    const ReflectionProbe& probe = *entry.probe;
    const glm::vec3 eye = probe.transform().Position();
    const float nearPlane = std::max(probe.nearClipPlane, 1e-3f);
    const glm::mat4 projection =
        glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, nearPlane, std::max(probe.farClipPlane, nearPlane * 2.0f));
    const ProbeSet* probes = scene.Probes();
    scene.UseProbes(nullptr);
    // No picture may be bound for sampling while it is drawn into.
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
    glViewport(0, 0, entry.size, entry.size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    RenderStats faceStats;
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, entry.cube, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CameraView view;
        const Face& f = kFaces[static_cast<std::size_t>(face)];
        view.viewProjection = projection * glm::lookAtRH(eye, eye + f.forward, f.up);
        view.position = eye;
        view.forward = f.forward;
        scene.Draw(view, renderers, lights, settings, faceStats);
        // A software renderer queues each face's binned triangles (the whole house, unculled by
        // walls) until its raster threads get to them, and a first frame's captures queued at
        // once held 30-40 MB of a windowed run's peak; finished face by face it reuses one face's
        // worth. The CPU draws them either way, so waiting costs little.
        if (finishEachFace_) glFinish();
    }
    stats.drawCalls += faceStats.drawCalls;
    glEnable(GL_CULL_FACE);
    scene.UseProbes(probes);
}

ProbeSet::Choice ProbeSet::Nearest(const glm::vec3& point) const {
    Choice best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [key, entry] : entries_) {
        if (!entry.probe || !entry.cube || !entry.probe->IsActiveAndEnabled()) continue;
        const float distance = glm::distance(entry.probe->transform().Position(), point);
        if (distance > entry.probe->range || distance >= bestDistance) continue;
        bestDistance = distance;
        best = {entry.cube, std::max(entry.probe->intensity, 0.0f)};
    }
    return best;
}

}  // namespace hh::detail
