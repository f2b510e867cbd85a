#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/GraphicsApi.h"

// SDL's own types, named here so that this header needs no SDL include; code that handles events
// includes <SDL.h> itself.
struct SDL_Window;
union SDL_Event;

namespace hh {

// Thrown when no window or GL context can be had: no display, no GL driver, too old a GL.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowConfig {
    std::string title = "Hollow House";
    glm::ivec2 size{1280, 720};  // window units; on a high-DPI screen the drawable has more pixels
    bool fullscreen = false;
    // A hidden window still gives a GL context, for drawing offscreen.
    bool visible = true;
    bool vsync = true;
    // Android always gets ES, whatever is asked here.
    GraphicsApi api = DefaultGraphicsApi();
};

// What the GL context turned out to be.
struct GraphicsContextInfo {
    int major = 0;
    int minor = 0;
    bool coreProfile = false;
    bool es = false;
    std::string renderer;
    std::string version;
};

// The game's window (SDL2) and its GL context: OpenGL 3.3 core on desktops unless ES 3.0 is asked
// for, OpenGL ES 3.0 on Android. Windowed runs make one; headless runs make none. A context other
// than the one asked for (a driver handing out desktop GL for ES, or too old a version) is refused
// with a WindowError rather than drawn on, so a run on ES really is one.
//
// Events: PumpEvents hands every SDL event to each handler, in the order they were added (input
// devices, the GUI), and also acts on the few the window owns: quit and close requests, F11
// (fullscreen on and off), minimising and restoring. The render system pumps in each frame's input
// phase.
class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit Window(WindowConfig config = {});
    explicit Window(glm::ivec2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void PumpEvents();
    // Blocks while the window is minimised (or the app is in the background on a phone), still
    // dispatching events, and returns once it is back or a quit was asked for. The game loop calls
    // this before each step so that a minimised game does not run on unseen; the time scale is
    // left alone, and the caller should not count the time spent here as frame time.
    void WaitWhileMinimised();

    // A handler may add or remove handlers, itself included; a removed one gets no more events.
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    bool QuitRequested() const { return quitRequested_; }
    bool IsMinimised() const { return minimised_; }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

    // Window units, as SDL's mouse and touch events measure; DrawableSize is in pixels. They differ
    // on high-DPI screens.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    glm::vec2 PixelScale() const;

    void MakeCurrent() const;
    void SwapBuffers() const;

    const GraphicsContextInfo& ContextInfo() const { return contextInfo_; }
    // The first line every shader of this context starts with: "#version 330 core" or
    // "#version 300 es". The GUI's GL backend asks for it too.
    const char* GlslVersionLine() const;

    // SDL's video driver: "x11", "wayland", "android"... or "offscreen" when there is no display,
    // in which case nothing is shown but drawing and screenshots still work.
    const char* VideoDriver() const;

    // For libraries that need SDL's own handles (the GUI's SDL and GL backends).
    SDL_Window* NativeHandle() const { return window_; }
    void* NativeContext() const { return context_; }

private:
    void Dispatch(const SDL_Event& event);
    void HandleOwnEvent(const SDL_Event& event);

    struct Handler {
        int id;
        EventHandler call;
    };

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned int windowId_ = 0;
    unsigned int initialisedSubsystems_ = 0;
    GraphicsContextInfo contextInfo_;
    std::vector<std::shared_ptr<Handler>> handlers_;
    int nextHandlerId_ = 1;
    bool quitRequested_ = false;
    bool minimised_ = false;
};

// Under the leak checker (a build with AddressSanitizer) every library loaded so far stays loaded
// until exit, the GL driver a new context brought in among them; elsewhere it does nothing. The
// window calls it once its context is made; so does any code that makes a GL context of its own.
void KeepLibrariesLoadedForLeakCheck();

}  // namespace hh
