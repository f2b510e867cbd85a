#pragma once

#include <optional>
#include <string_view>

namespace hh {

// Which kind of GL context the window asks for. Both draw the same pictures: the shaders are
// written in the subset GLSL 3.30 and GLSL ES 3.00 share, and the renderer uses no call that
// only one of them has.
enum class GraphicsApi {
    Core,  // OpenGL 3.3 core: the desktop default
    Es3,   // OpenGL ES 3.0: what phones have; also on desktops through Mesa, for testing
};

// "core" or "es3", as given to --gl or in HH_GL; nothing for anything else.
std::optional<GraphicsApi> ParseGraphicsApi(std::string_view name);
const char* ToString(GraphicsApi api);

// What a window asks for when its caller does not say: ES on Android, whatever the environment
// says; elsewhere HH_GL ("core" or "es3", so tests and scripts can switch every window of a run
// at once) or, without it, core. An HH_GL that is neither is reported once and ignored.
GraphicsApi DefaultGraphicsApi();

// Whether a GL_RENDERER string names a renderer that draws on the CPU (Mesa's llvmpipe, softpipe
// and swrast, SwiftShader, Microsoft's GDI fallback).
bool IsSoftwareRenderer(std::string_view renderer);

}  // namespace hh
