#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

namespace detail {
class ProbeSet;
}

// A small cube picture of its surroundings, taken from its object's position, that nearby glossy
// surfaces reflect. The picture is taken when the probe is first drawn and again whenever
// RenderProbe is called (a lamp switched on or off), not every frame. A surface within `range` of
// a probe reflects the nearest one, by how glossy its material is (specular × smoothness); one
// out of every probe's range reflects nothing. The picture holds the scene as the cameras see it,
// lamps and fog included, but no reflections of its own.
class ReflectionProbe : public Component {
public:
    ~ReflectionProbe() override;

    int resolution = 64;  // pixels along each face's side
    float range = 8.0f;   // metres
    float intensity = 1.0f;
    float nearClipPlane = 0.05f;
    float farClipPlane = 40.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Asks for a new picture; it is taken before the next frame's scene is drawn.
    void RenderProbe();
    bool RenderPending() const { return pending_; }
    // Times RenderProbe has been called.
    int RenderRequests() const { return requests_; }
    // Pictures taken so far.
    int RenderCount() const { return renders_; }

    // Every enabled probe on an active object, in the order they were switched on.
    static const std::vector<ReflectionProbe*>& AllEnabled();

private:
    friend class detail::ProbeSet;

    bool pending_ = true;
    int requests_ = 0;
    int renders_ = 0;
};

}  // namespace hh
