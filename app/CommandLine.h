#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/GraphicsApi.h"

namespace hh {

// The longest run the command line asks for, in frames: over 190 days at 60 frames a second.
inline constexpr long long kMaxRunFrames = 1'000'000'000;

// What the command line asks of a run.
struct RunOptions {
    bool headless = false;
    double frameDelta = 1.0 / 60.0;
    std::string scene = "MainMenu";
    std::optional<int> level;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string logFile;
    std::string inputScript;
    std::string recordInput;                // the autopilot's presses, written as an input script
    std::string screenshot;                 // a PNG written after the last frame
    int width = 1280;                       // the window's size
    int height = 720;
    std::optional<GraphicsApi> gl;          // --gl; else HH_GL, else core (always ES on Android)
    std::optional<int> msaa;                // samples per pixel; else chosen by the renderer
    float renderScale = 1.0f;               // the 3D scene's size per side, as a share of the window's
    bool autopilot = false;
    bool verbose = false;                   // every log line on stderr, not only warnings and errors
    bool help = false;
    bool version = false;
};

struct ParseResult {
    RunOptions options;
    std::string error;  // one line; empty when the command line is fine
    bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace hh
