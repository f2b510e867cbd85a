#include "platform/render/detail/SceneLights.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Colour.h"

namespace hh::detail {

void SceneLights::Gather(const std::vector<Light*>& lights) {
    lights_.clear();
    for (const Light* light : lights) {
        const Transform& t = light->transform();
        const glm::vec3 linear = SrgbToLinear(light->colour) * std::max(light->intensity, 0.0f);
        const float range = std::max(light->range, 1e-3f);
        Entry entry{};
        // The shader's one form for every kind: the moon has the direction towards it where a bulb
        // has its position (w 0: the shader takes no pixel's position from it), no range and no
        // cone; a bulb has no cone (a scale of 0 and an offset of 1 let all through).
        const glm::vec3 forward = glm::normalize(t.Forward());
        entry.position = light->type == LightType::Directional ? glm::vec4(-forward, 0.0f) : glm::vec4(t.Position(), 1.0f);
        float cosOuter = -1.0f;
        entry.cone = {0.0f, 1.0f};
        if (light->type == LightType::Spot) {
            const float outer = std::clamp(light->spotAngle, 0.1f, 179.0f) * 0.5f;
            const float inner = std::clamp(light->innerSpotAngle * 0.5f, 0.0f, outer);
            cosOuter = std::cos(glm::radians(outer));
            // The edges kept apart, so that the step from the edge to the core has a slope.
            const float cosInner = std::max(std::cos(glm::radians(inner)), cosOuter + 1e-4f);
            const float scale = 1.0f / (cosInner - cosOuter);
            entry.cone = {scale, -cosOuter * scale};
        }
        entry.direction = glm::vec4(forward, light->type == LightType::Spot ? cosOuter : -2.0f);
        entry.colour = glm::vec4(linear, light->type == LightType::Directional ? 0.0f : 1.0f / range);
        entry.range = range;
        entry.brightness = linear.r * 0.2126f + linear.g * 0.7152f + linear.b * 0.0722f;
        entry.reach = light->reach;
        if (light->type == LightType::Directional) entry.diffuseOnly = light->diffuseOnly;
        lights_.push_back(entry);
    }
}

namespace {

// Whether a sphere lies wholly outside a spot's cone: the angle from the cone's axis to the
// sphere's centre, less the angle the sphere spans, is past the cone's edge.
bool OutsideCone(const SceneLights::Entry& spot, const glm::vec3& center, float radius) {
    const glm::vec3 offset = center - glm::vec3(spot.position);
    const float distance = glm::length(offset);
    if (distance <= radius) return false;
    const float fromAxis = std::acos(std::clamp(glm::dot(offset / distance, glm::vec3(spot.direction)), -1.0f, 1.0f));
    const float spread = std::asin(std::min(radius / distance, 1.0f));
    return fromAxis - spread > std::acos(std::clamp(spot.direction.w, -1.0f, 1.0f));
}

}  // namespace

void SceneLights::Append(LightUniforms& uniforms, const Entry& entry) const {
    const auto i = static_cast<std::size_t>(uniforms.count++);
    uniforms.position[i] = entry.position;
    uniforms.direction[i] = entry.direction;
    uniforms.colour[i] = entry.colour;
    uniforms.cone[i] = entry.cone;
}

LightUniforms SceneLights::Strongest(const glm::vec3& center, float radius, const glm::vec3& boxMin,
                                     const glm::vec3& boxMax) const {
    std::vector<std::pair<float, std::size_t>> ranked;
    ranked.reserve(lights_.size());
    const Entry* diffuseGiven = nullptr;
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const Entry& e = lights_[i];
        if (e.reach && (glm::any(glm::lessThan(boxMax, e.reach->min)) || glm::any(glm::greaterThan(boxMin, e.reach->max))))
            continue;
        if (e.diffuseOnly && !diffuseGiven && glm::all(glm::greaterThanEqual(boxMin, e.diffuseOnly->min)) &&
            glm::all(glm::lessThanEqual(boxMax, e.diffuseOnly->max))) {
            diffuseGiven = &e;
            continue;
        }
        if (e.direction.w > -1.0f && OutsideCone(e, center, radius)) continue;
        float strength = e.brightness;
        if (e.position.w != 0.0f) {
            // The same falloff the shader applies, at the sphere's nearest point.
            const float distance = std::max(glm::length(glm::vec3(e.position) - center) - radius, 0.0f);
            const float x = distance / e.range;
            if (x >= 1.0f) continue;
            const float window = 1.0f - x * x * x * x;
            strength *= window * window / (1.0f + 25.0f * x * x);
        }
        if (strength > 0.0f) ranked.emplace_back(strength, i);
    }
    const std::size_t keep = std::min(ranked.size(), static_cast<std::size_t>(kMaxLightsPerDraw));
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(keep), ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    LightUniforms uniforms;
    if (diffuseGiven) {
        uniforms.diffuseColour = glm::vec3(diffuseGiven->colour);
        uniforms.diffuseToLight = -glm::vec3(diffuseGiven->direction);
    }
    for (std::size_t k = 0; k < keep; ++k) Append(uniforms, lights_[ranked[k].second]);
    return uniforms;
}

}  // namespace hh::detail
