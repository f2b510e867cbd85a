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
        const float kind = light->type == LightType::Directional ? 0.0f : light->type == LightType::Point ? 1.0f : 2.0f;
        entry.position = glm::vec4(t.Position(), kind);
        float cosOuter = -1.0f;
        entry.cosInner = 1.0f;
        if (light->type == LightType::Spot) {
            const float outer = std::clamp(light->spotAngle, 0.1f, 179.0f) * 0.5f;
            const float inner = std::clamp(light->innerSpotAngle * 0.5f, 0.0f, outer);
            cosOuter = std::cos(glm::radians(outer));
            // smoothstep needs its two edges apart.
            entry.cosInner = std::max(std::cos(glm::radians(inner)), cosOuter + 1e-4f);
        }
        entry.direction = glm::vec4(glm::normalize(t.Forward()), cosOuter);
        entry.colour = glm::vec4(linear, light->type == LightType::Directional ? 0.0f : 1.0f / range);
        entry.range = range;
        entry.brightness = linear.r * 0.2126f + linear.g * 0.7152f + linear.b * 0.0722f;
        entry.reach = light->reach;
        lights_.push_back(entry);
    }
}

void SceneLights::Append(LightUniforms& uniforms, const Entry& entry) const {
    const auto i = static_cast<std::size_t>(uniforms.count++);
    uniforms.position[i] = entry.position;
    uniforms.direction[i] = entry.direction;
    uniforms.colour[i] = entry.colour;
    uniforms.cosInner[i] = entry.cosInner;
}

LightUniforms SceneLights::Strongest(const glm::vec3& center, float radius, const glm::vec3& boxMin,
                                     const glm::vec3& boxMax) const {
    std::vector<std::pair<float, std::size_t>> ranked;
    ranked.reserve(lights_.size());
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const Entry& e = lights_[i];
        if (e.reach && (glm::any(glm::lessThan(boxMax, e.reach->min)) || glm::any(glm::greaterThan(boxMin, e.reach->max))))
            continue;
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
    for (std::size_t k = 0; k < keep; ++k) Append(uniforms, lights_[ranked[k].second]);
    return uniforms;
}

}  // namespace hh::detail
