#pragma once

#include <string_view>

namespace hh {

// The house's surfaces with maps: tools/imagegen draws each at build time. A grey surface (its
// material's colour tints it) is one file, assets/surfaces/<name>_maps.png: the grey (sRGB) in r,
// the tangent-space normal's x and y in g and b, the roughness in a, so the renderer reads it once
// a pixel. A coloured one is two: <name>_albedo.png (sRGB colour) and <name>_normal.png (the normal
// in rgb, the roughness in a). The house's material of the same name takes them, laid by world
// position with one repeat every `metres`.
struct SurfaceInfo {
    std::string_view name;
    float metres;
    bool coloured = false;
};

inline constexpr int kSurfaceSize = 256;  // pixels a side

inline constexpr SurfaceInfo kSurfaceCatalog[] = {
    {"boards", 1.6f},   {"tiles", 0.6f},  {"wallpaper", 0.8f, true}, {"wallpaper2", 0.8f, true}, {"wallpaper3", 0.8f, true},
    {"plaster", 1.5f},  {"ceiling", 1.5f}, {"concrete", 2.0f}, {"brick", 1.2f},      {"wood", 1.0f},
    {"darkwood", 1.0f}, {"earth", 3.0f},  {"stone", 1.5f},     {"fabric", 0.4f},
};

inline const SurfaceInfo* FindSurface(std::string_view name) {
    for (const SurfaceInfo& surface : kSurfaceCatalog)
        if (surface.name == name) return &surface;
    return nullptr;
}

}  // namespace hh
