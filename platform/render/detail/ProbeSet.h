#pragma once

#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace hh::detail {

class ScenePass;
class SceneLights;

// The cube pictures of the reflection probes: taken with the scene pass when a probe asks for one
// (its first frame, RenderProbe), kept until the probe goes.
class ProbeSet {
public:
    ProbeSet() = default;
    ~ProbeSet();
    ProbeSet(const ProbeSet&) = delete;
    ProbeSet& operator=(const ProbeSet&) = delete;

    // Whether each face's drawing is finished before the next is drawn: for a context that draws
    // on the CPU (ProbeSet::Render says why).
    void FinishEachFace(bool finish) { finishEachFace_ = finish; }

    // Takes the pictures asked for; true when any was taken (the framebuffer, viewport and culling
    // are then the caller's to set again). Forgets the pictures of probes that are gone.
    bool Capture(ScenePass& scene, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
                 const RenderSettings& settings, RenderStats& stats);

    struct Choice {
        GLuint cube = 0;
        float intensity = 0.0f;
    };
    // The nearest enabled probe with a picture whose range reaches `point`; none is {0, 0}.
    Choice Nearest(const glm::vec3& point) const;

private:
    struct Entry {
        Ref<ReflectionProbe> probe;
        GLuint cube = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int size = 0;
    };
    static void Free(Entry& entry);
    void Allocate(Entry& entry, int size);
    void Render(Entry& entry, ScenePass& scene, const std::vector<MeshRenderer*>& renderers, const SceneLights& lights,
                const RenderSettings& settings, RenderStats& stats);

    std::unordered_map<const ReflectionProbe*, Entry> entries_;
    bool finishEachFace_ = false;
};

}  // namespace hh::detail
