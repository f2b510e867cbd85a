#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"

namespace hh {

// The primary pointer on the screen in this frame: screen pixels from the bottom-left corner, y
// up; down and up are true in the one frame of the change; scroll is this frame's wheel movement.
struct ScreenPointer {
    glm::vec2 position{0.0f};
    bool held = false;
    bool down = false;
    bool up = false;
    float scroll = 0.0f;
};

// A service that knows where the pointer is (the input layer). The canvas asks the screen for the
// pointer and never meets the input layer itself.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Takes in this frame's input first when that has not happened yet, so the answer is this
    // frame's whatever order the services were added in.
    virtual ScreenPointer CurrentPointer() = 0;
};

// The screen one engine draws on: its size in pixels, which everything laid out on the screen (the
// canvases, the pointer, the on-screen controls) measures in, and its DPI scale, the pixels in one
// unit of the window system (1 on an ordinary screen, 2 on a high-density one). The app sets both
// from the window, at start and whenever the window changes size (a resize, fullscreen);
// layout reads them every frame, so the next frame is laid out for the new screen.
//
// Code asks through the statics, on the current engine. With no engine, or an engine without a
// Screen, the size is 1920x1080, the DPI scale 1, and nothing touches the screen.
class Screen : public EngineSystem {
public:
    static constexpr glm::vec2 kDefaultSize{1920.0f, 1080.0f};

    // Makes the window that size, in window units; the window reports its new size back.
    using Resizer = std::function<void(glm::vec2 windowSize)>;

    static glm::vec2 Size();
    static float DpiScale();
    // The display's density in dots per inch, as the system reports it (a phone's 420, say), or
    // kBaseDpi where it reports none. Touch targets and text are sized in density-independent
    // pixels (dp, sp): kBaseDpi of them to an inch, whatever the screen.
    static constexpr float kBaseDpi = 160.0f;
    static float Dpi();
    // Screen pixels in that many dp at the screen's density.
    static float DpToPixels(float dp) { return dp * Dpi() / kBaseDpi; }
    static ScreenPointer Pointer();
    // The current engine's screen, or nullptr.
    static Screen* Current();

    // A size below 1x1 pixels, or not a number, is refused with a warning and the old one kept.
    void SetSize(glm::vec2 pixels);
    // Likewise a scale that is not a positive number.
    void SetDpiScale(float scale);
    // A density that is not a positive number (a system that reports none) reads as kBaseDpi.
    void SetDpi(float dpi);

    // Asks for a screen of that size in window units, as a player dragging the window's corner
    // would: a windowed run resizes its window (see SetResizer), a run without one takes the size
    // at once, at the DPI scale.
    void RequestResize(glm::vec2 windowSize);
    void SetResizer(Resizer resizer) { resizer_ = std::move(resizer); }

private:
    glm::vec2 size_ = kDefaultSize;
    float dpiScale_ = 1.0f;
    float dpi_ = kBaseDpi;
    Resizer resizer_;
};

}  // namespace hh
