#pragma once

#include <glm/vec3.hpp>

namespace hh {

// Scene-wide lighting and fog, set by the scene that wants them. Colours are sRGB.
struct RenderSettings {
    // Light every surface gets from all around, however it faces: the darkness of the house's
    // unlit corners.
    glm::vec3 ambientColour{0.2f};
    // Exponential fog: a surface d units from the camera keeps exp(−fogDensity × d) of its own
    // colour and takes the rest from the fog colour.
    bool fog = false;
    glm::vec3 fogColour{0.5f};
    float fogDensity = 0.01f;
};

}  // namespace hh
