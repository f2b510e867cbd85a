#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Light.h"
#include "platform/render/detail/Shaders.h"

namespace hh::detail {

// The uniform arrays of one draw's lights, in the layout the lit shader reads.
struct LightUniforms {
    int count = 0;
    // A directional light given as diffuse light alone (its box holds the surface): linear
    // colour times intensity, and the direction towards it; black for none.
    glm::vec3 diffuseColour{0.0f};
    glm::vec3 diffuseToLight{0.0f, 1.0f, 0.0f};
    std::array<glm::vec4, kMaxLightsPerDraw> position{};
    std::array<glm::vec4, kMaxLightsPerDraw> direction{};
    std::array<glm::vec4, kMaxLightsPerDraw> colour{};
    std::array<glm::vec2, kMaxLightsPerDraw> cone{};

    bool operator==(const LightUniforms&) const = default;
};

// The enabled lights of a frame, converted once to what the shader needs. Each draw gets those
// that reach its bounding sphere, the strongest first when more reach it than one draw takes.
class SceneLights {
public:
    // One light as the shader and the choice of lights need it.
    struct Entry {
        glm::vec4 position;
        glm::vec4 direction;  // w: a spot's cos of its cone's edge (above 0); -2 for any other light
        glm::vec4 colour;
        glm::vec2 cone;  // see Light::cone in the shader: scale and offset of the cosine from a spot's axis
        float range;
        float brightness;
        std::optional<Light::Reach> reach;
        std::optional<Light::Reach> diffuseOnly;
    };
    void Gather(const std::vector<Light*>& lights);
    int Count() const { return static_cast<int>(lights_.size()); }
    // The lights that reach a surface most strongly, strongest first, leaving out those that
    // cannot reach it at all: its bounding sphere for their range and a spot's cone, its box for
    // their reach. The first directional light whose diffuse-only box holds the surface's box is
    // given apart, as diffuse light alone.
    LightUniforms Strongest(const glm::vec3& center, float radius, const glm::vec3& boxMin,
                            const glm::vec3& boxMax) const;

private:
    void Append(LightUniforms& uniforms, const Entry& entry) const;

    std::vector<Entry> lights_;
};

}  // namespace hh::detail
