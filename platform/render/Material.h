#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace hh {

// How a surface looks. Plain data: assign a whole other material, or change a field, at any time
// (a lamp switching to its glowing material, a laser scrolling its texture offset) and the next
// frame shows it. Colours are sRGB (see Colour.h).
struct Material {
    // Multiplies the texture. An alpha below 1 makes the surface see-through: such surfaces are
    // drawn after the solid ones, farthest first.
    glm::vec4 colour{1.0f};
    // Light the surface gives off by itself, unaffected by lights and shade: glowing lamps, screens.
    glm::vec3 emission{0.0f};
    // Null draws the colour alone.
    TexturePtr texture;
    // uv' = uv × textureScale + textureOffset, so an offset of (0.5, 0) slides the image half its
    // width to the left across the surface.
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    // Highlights: 0 is matt; smoothness narrows them from broad (0) to tight (1).
    float specular = 0.0f;
    float smoothness = 0.5f;
};

}  // namespace hh
