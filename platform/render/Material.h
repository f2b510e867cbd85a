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
    // Bumps and roughness: a tangent-space normal in rgb and the roughness (0 polished … 1 matt) in
    // a, made as a data image (not sRGB). With one, the highlight's size and strength follow the
    // roughness and `smoothness` no longer matters. Null keeps the surface flat.
    TexturePtr normalMap;
    // The normal map carries the surface's grey colour too, so one read gives both: the grey (sRGB)
    // in r, the normal's x and y in g and b (z rebuilt, facing out), the roughness in a. `colour`
    // tints the grey; `texture` is not read.
    bool greyInNormalMap = false;
    // Above 0: the texture and the normal map are laid by world position, one repeat every
    // `mapScale` metres, on the plane the surface faces most (the house's walls, floors and
    // ceilings keep their pattern's size whatever their length). 0: by the mesh's coordinates.
    float mapScale = 0.0f;
    // uv' = uv × textureScale + textureOffset, so an offset of (0.5, 0) slides the image half its
    // width to the left across the surface.
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
    // Highlights: 0 is matt; smoothness narrows them from broad (0) to tight (1).
    float specular = 0.0f;
    float smoothness = 0.5f;
};

}  // namespace hh
