#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace hh {

enum class LightType { Directional, Point, Spot };

// A light at its object's transform, shining along the object's forward axis (+Z) for the
// directional and spot kinds. The renderer lights each surface with up to eight lights at once:
// those whose range (and reach, when it has one) takes in the surface, the strongest first.
class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Point;
    glm::vec3 colour{1.0f};  // sRGB
    float intensity = 1.0f;
    // Point and spot lights fade smoothly to nothing at this distance.
    float range = 10.0f;
    // Spot lights: the whole width of the cone, in degrees, and of its fully lit core; between the
    // two the light fades out.
    float spotAngle = 30.0f;
    float innerSpotAngle = 21.8f;

    // A box in the world that the light is kept to, such as its room: surfaces wholly outside it
    // get none of it. Walls cast no shadows, so a lamp would otherwise shine through them into the
    // rooms around it — and each light a surface takes costs it a pass of the lit shader.
    struct Reach {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    std::optional<Reach> reach;
    // Directional lights: a box inside which the light gives surfaces its diffuse light alone,
    // such as the moon inside a house. A surface wholly inside it then pays a single dot product
    // for the light rather than a pass of the lit shader's light loop, and shows no highlight of it.
    std::optional<Reach> diffuseOnly;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled light on an active object, in the order they were switched on.
    static const std::vector<Light*>& AllEnabled();
};

}  // namespace hh
