/*
 * Answers questions about the current engine's screen and pointer, and checks new values before
 * storing them. The static getters look the Screen up through Current on each call and fall back
 * to defaults without one. RequestResize either passes the wish to the window's resizer or applies
 * it through SetSize.
 */
#include "platform/core/Screen.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

std::string SizeText(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

// The finite test is needed for infinity, which would pass the comparison with 1.
bool UsableSize(glm::vec2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 1.0f && size.y >= 1.0f; }

}  // namespace

Screen* Screen::Current() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<Screen>() : nullptr;
}

glm::vec2 Screen::Size() {
    const Screen* screen = Current();
    return screen ? screen->size_ : kDefaultSize;
}

float Screen::DpiScale() {
    const Screen* screen = Current();
    return screen ? screen->dpiScale_ : 1.0f;
}

float Screen::Dpi() {
    const Screen* screen = Current();
    return screen ? screen->dpi_ : kBaseDpi;
}

// Unlike the size and scale setters, a bad value here replaces the old one, without a warning.
void Screen::SetDpi(float dpi) { dpi_ = std::isfinite(dpi) && dpi > 0.0f ? dpi : kBaseDpi; }

ScreenPointer Screen::Pointer() {
    const Engine* engine = Engine::CurrentOrNull();
    // The pointer comes from its own system, so it does not depend on a Screen being present.
    PointerSource* source = engine ? engine->GetSystem<PointerSource>() : nullptr;
    return source ? source->CurrentPointer() : ScreenPointer{};
}

void Screen::SetSize(glm::vec2 pixels) {
    if (!UsableSize(pixels)) {
        Log::Warning("Screen size must be at least 1x1 pixels; keeping " + SizeText(size_));
        return;
    }
    size_ = pixels;
}

void Screen::SetDpiScale(float scale) {
    if (!(std::isfinite(scale) && scale > 0.0f)) {
        Log::Warning("Screen DPI scale must be a positive number; keeping " + std::to_string(dpiScale_));
        return;
    }
    dpiScale_ = scale;
}

void Screen::RequestResize(glm::vec2 windowSize) {
    if (!UsableSize(windowSize)) {
        Log::Warning("Cannot resize the screen to " + SizeText(windowSize) + "; keeping " + SizeText(size_));
        return;
    }
    Log::Info("Screen resized to " + SizeText(windowSize));
    // With a resizer, size_ is left alone here. Without one, 800x600 at scale 2 becomes 1600x1200
    // pixels.
    if (resizer_) resizer_(windowSize);
    else SetSize(windowSize * dpiScale_);
}

}  // namespace hh
