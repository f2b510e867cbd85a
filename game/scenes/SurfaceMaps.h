#pragma once

#include <string_view>

#include "platform/render/Texture.h"

namespace hh {

// The colour and normal maps of one of the house's surfaces (SurfaceCatalog.h), read once for the
// whole run: every wall and floor of that material shares them. A grey surface has its grey in its
// normal map (`greyInNormal`, see Material::greyInNormalMap) and no albedo.
struct SurfaceMaps {
    TexturePtr albedo;
    TexturePtr normal;
    bool greyInNormal = false;
};

// The maps of the surface `name`; null when there is no such surface or its files cannot be read
// (said in the log once). Waits for a read started by ReadSurfaceMapsAhead that has not ended.
const SurfaceMaps* SurfaceMapsOf(std::string_view name);

// Starts reading every surface's maps not read yet on worker threads, so that the slice of a scene
// build that places the house does not decode them all in one frame.
void ReadSurfaceMapsAhead();

}  // namespace hh
