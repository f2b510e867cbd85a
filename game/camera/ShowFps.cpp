#include "game/camera/ShowFps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/ui/ImmediateGui.h"

namespace hh {
namespace {

// A custom "0.###…" format: rounded to `decimals` places, half away from zero, without the
// trailing zeros (nor the point when nothing follows it).
std::string Format(double value, int decimals) {
    // printf rounds an exact half to even (0.25 -> "0.2"); the format rounds it away from zero.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, rounded);
    std::string out(text);
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

}  // namespace

std::string ShowFps::FormatMilliseconds(float ms) { return Format(ms, 4); }

std::string ShowFps::FormatRate(float rate) { return Format(rate, 1); }

void ShowFps::Start() {
    lastInterval = Time::RealtimeSinceStartup();
    frames = 0;
}

void ShowFps::Update() {
    ++frames;
    timeNow = Time::RealtimeSinceStartup();
    if (timeNow > lastInterval + updateInterval) {
        fps = static_cast<float>(frames) / (timeNow - lastInterval);
        const float ms = 1000.0f / std::max(fps, 0.00001f);
        fpsText = FormatMilliseconds(ms) + " ms\n" + FormatRate(fps) + " fps";
        frames = 0;
        lastInterval = timeNow;
    }
}

void ShowFps::OnGUI() { Gui::Label(10.0f, 10.0f, 400.0f, 40.0f, fpsText); }

}  // namespace hh
