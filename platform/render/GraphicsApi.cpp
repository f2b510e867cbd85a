/*
 * Chooses the kind of GL context from a name, the platform or the environment, and recognises CPU
 * renderers by their name.
 */
#include "platform/render/GraphicsApi.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/core/Log.h"

namespace hh {

// The match is exact and case-sensitive: "ES3" gives nothing.
std::optional<GraphicsApi> ParseGraphicsApi(std::string_view name) {
    if (name == "core") return GraphicsApi::Core;
    if (name == "es3") return GraphicsApi::Es3;
    return std::nullopt;
}

const char* ToString(GraphicsApi api) { return api == GraphicsApi::Es3 ? "es3" : "core"; }

GraphicsApi DefaultGraphicsApi() {
#ifdef __ANDROID__
    return GraphicsApi::Es3;
#else
    const char* asked = std::getenv("HH_GL");
    // An empty HH_GL counts as unset and brings no warning.
    if (!asked || !*asked) return GraphicsApi::Core;
    if (const std::optional<GraphicsApi> api = ParseGraphicsApi(asked)) return *api;
    // Shared by all calls, so even concurrent ones log the warning once per process.
    static std::once_flag reported;
    std::call_once(reported, [asked] {
        Log::Warning(std::string("HH_GL is '") + asked + "', which is neither core nor es3; using core");
    });
    return GraphicsApi::Core;
#endif
}

// Searches for a substring, because drivers add details around the name; case must match.
bool IsSoftwareRenderer(std::string_view renderer) {
    for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer", "GDI Generic"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace hh
