#pragma once

#include <string_view>

namespace hh {

// The house's surfaces with maps: tools/imagegen draws each at build time into
// assets/surfaces/<name>_albedo.png (sRGB colour) and <name>_normal.png (a tangent-space normal in
// rgb, the roughness in a). The house's material of the same name takes them, laid by world
// position with one repeat every `metres`.
struct SurfaceInfo {
    std::string_view name;
    float metres;
};

inline constexpr int kSurfaceSize = 256;  // pixels a side

inline constexpr SurfaceInfo kSurfaceCatalog[] = {
    {"boards", 1.6f},   {"tiles", 0.6f},  {"wallpaper", 0.8f}, {"wallpaper2", 0.8f}, {"wallpaper3", 0.8f},
    {"plaster", 1.5f},  {"ceiling", 1.5f}, {"concrete", 2.0f}, {"brick", 1.2f},      {"wood", 1.0f},
    {"darkwood", 1.0f}, {"earth", 3.0f},  {"stone", 1.5f},     {"fabric", 0.4f},
};

inline const SurfaceInfo* FindSurface(std::string_view name) {
    for (const SurfaceInfo& surface : kSurfaceCatalog)
        if (surface.name == name) return &surface;
    return nullptr;
}

}  // namespace hh
