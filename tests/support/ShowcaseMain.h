#pragma once

// The command line shared by the showcase tools, which draw a scene into PNGs for a person to look
// at: `tool OUTPUT_DIR [WIDTHxHEIGHT]`. Bad arguments exit 2 with a line saying why; no window to
// draw in exits 1.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Window.h"

namespace hh::test {

inline int ShowcaseMain(int argc, char** argv, const std::function<int(const std::string& outputDir, glm::ivec2 size)>& run) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    glm::ivec2 size{1280, 720};
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.x, &size.y) != 2) {
        std::fprintf(stderr, "%s: the size is WIDTHxHEIGHT, found '%s'\n", argv[0], argv[2]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    try {
        return run(argv[1], size);
    } catch (const WindowError& error) {
        std::fprintf(stderr, "%s: no window to draw in: %s\n", argv[0], error.what());
        return 1;
    }
}

}  // namespace hh::test
