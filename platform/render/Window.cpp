/*
 * Opens an SDL window with an OpenGL context, checks that the context is the kind asked for, and
 * passes SDL's events on. The constructor works in a fixed order: SDL subsystems, context
 * attributes, window, context, then the check, and a failure at a required step undoes the earlier
 * ones and throws WindowError. Afterwards PumpEvents and WaitWhileMinimised both feed Dispatch,
 * which first updates the window's own quit and minimised state and then calls the added handlers.
 * The destructor takes things down in reverse.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <memory>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define HH_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define HH_LEAK_CHECKED 1
#endif
#endif
#if defined(HH_LEAK_CHECKED) && defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace hh {
namespace {

// SDL keeps just its latest error text, so call this before any further SDL call that could
// replace it.
std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. They persist between windows, which is why each branch sets the profile, version
// and flags in full.
void RequestContextAttributes(GraphicsApi api) {
    if (api == GraphicsApi::Es3) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own framebuffer and only copies the finished picture here, so the
    // window needs neither depth nor multisampling of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

GraphicsContextInfo QueryContext() {
    GraphicsContextInfo info;
    // The version comes as one number, ten times the major plus the minor: 33 splits into 3 and 3.
    const int version = epoxy_gl_version();
    info.major = version / 10;
    info.minor = version % 10;
    info.es = !epoxy_is_desktop_gl();
    // The profile mask exists on desktop GL from 3.2 on; asking an older or an ES context for it
    // would raise a GL error. There coreProfile stays false.
    if (!info.es && version >= 32) {
        GLint mask = 0;
        glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
        info.coreProfile = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
    }
    auto text = [](GLenum name) {
        // glGetString can return null, from which a std::string must not be built.
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    info.renderer = text(GL_RENDERER);
    info.version = text(GL_VERSION);
    return info;
}

const char* ContextName(GraphicsApi api) { return api == GraphicsApi::Es3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

// Whether the context is the kind asked for, at least at the version asked for.
bool Fits(const GraphicsContextInfo& info, GraphicsApi api) {
    // Packed as major times ten plus minor so that one comparison covers both: 4.6 gives 46 and
    // passes the desktop minimum of 33, while 3.2 gives 32 and is refused.
    const int version = info.major * 10 + info.minor;
    if (api == GraphicsApi::Es3) return info.es && version >= 30;
    return !info.es && version >= 33 && info.coreProfile;
}

}  // namespace

// The driver keeps process-wide state that it frees nowhere and is unloaded when the display
// closes; the leak checker, which looks for what loaded libraries still point at, would then report
// that state as leaked, from a library it can no longer name.
void KeepLibrariesLoadedForLeakCheck() {
#if defined(HH_LEAK_CHECKED) && defined(__linux__) && !defined(__ANDROID__)
    // Walks the libraries loaded at this moment, so it has to run after the context has brought
    // the driver in. RTLD_NOLOAD opens just what is already there, and RTLD_NODELETE keeps it
    // mapped even after its last close. The main program is listed with an empty name and is
    // skipped; returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void*) {
            if (library->dlpi_name && library->dlpi_name[0])
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

Window::Window(glm::ivec2 size) : Window(WindowConfig{.size = size}) {}

Window::Window(WindowConfig config) {
    // The app handles SIGINT and SIGTERM itself; SDL would otherwise turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(SdlError("No video device"));
    // Records which subsystems started, so that the failure paths and the destructor quit exactly
    // those.
    initialisedSubsystems_ = SDL_INIT_VIDEO;
    // Gamepads are optional: without them the game still plays by keyboard, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        initialisedSubsystems_ |= SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning(SdlError("No gamepad support"));

#ifdef __ANDROID__
    // Overwrites the request itself, so the attributes, the error texts and the Fits check below
    // all work from ES.
    config.api = GraphicsApi::Es3;
#endif
    RequestContextAttributes(config.api);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
#ifdef __ANDROID__
    flags |= SDL_WINDOW_FULLSCREEN;
#else
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config.size.x, 1), std::max(config.size.y, 1), flags);
    // A constructor that throws never reaches its destructor, so each failure from here on
    // releases by hand what has been made so far. The message is built first, because the clean-up
    // calls may change SDL's error text.
    if (!window_) {
        const std::string message = SdlError("Cannot open a window");
        SDL_QuitSubSystem(initialisedSubsystems_);
        throw WindowError(message);
    }
    windowId_ = SDL_GetWindowID(window_);

    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string message = SdlError(std::string("Cannot create an ") + ContextName(config.api) + " context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(initialisedSubsystems_);
        throw WindowError(message);
    }
    SDL_GL_MakeCurrent(window_, context_);
    KeepLibrariesLoadedForLeakCheck();
    // Needs the context current, as the GL queries read whichever context is bound to this thread.
    contextInfo_ = QueryContext();
    if (!Fits(contextInfo_, config.api)) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(initialisedSubsystems_);
        throw WindowError(std::string("Asked for ") + ContextName(config.api) + ", the driver gave " +
                          contextInfo_.version);
    }
    // Applies to the current context: 1 waits for the display's refresh at each swap, 0 does not
    // wait.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (config.visible && std::string(VideoDriver()) == "offscreen")
        Log::Warning("No display to show the window on; drawing offscreen");
    Log::Info("Window " + std::to_string(Size().x) + "x" + std::to_string(Size().y) + " on " + contextInfo_.renderer +
              " (" + contextInfo_.version + ")");
}

// The context is unbound and deleted before its window, and the video subsystem goes last because
// both depend on it. GL objects made in this context must be released before this runs.
Window::~Window() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(initialisedSubsystems_);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event);
}

void Window::WaitWhileMinimised() {
    SDL_Event event;
    // The wait ends after 250 ms without an event, and both flags are then tested again. Once an
    // event restores the window the loop stops, leaving later events queued for the next
    // PumpEvents.
    while (minimised_ && !quitRequested_)
        if (SDL_WaitEventTimeout(&event, 250)) Dispatch(event);
}

int Window::AddEventHandler(EventHandler handler) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    const int id = nextHandlerId_++;
    handlers_.push_back(std::make_shared<Handler>(Handler{id, std::move(handler)}));
    return id;
}

void Window::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](const std::shared_ptr<Handler>& h) { return h->id == id; });
}

void Window::Dispatch(const SDL_Event& event) {
    // Runs before the handlers, so they already see the new quit, minimised and context state for
    // this event.
    HandleOwnEvent(event);
    // A handler may change the list under us: walk a copy, and skip those removed meanwhile.
    const std::vector<std::shared_ptr<Handler>> current = handlers_;
    for (const std::shared_ptr<Handler>& handler : current) {
        // With handlers A, B and C, if A removes B, the copy still lists B but this search fails
        // and B is skipped. One that A adds is not in the copy and starts with the next event. The
        // copy also keeps a handler alive while it removes itself.
        if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
        // A standard exception from one handler is logged and the remaining handlers still get the
        // event.
        try {
            handler->call(event);
        } catch (const std::exception& error) {
            Log::Error(std::string("A window event handler failed: ") + error.what());
        }
    }
}

void Window::HandleOwnEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        minimised_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        break;
    case SDL_RENDER_DEVICE_RESET:
        // The context did not survive (on Android, a trip to the background): SDL has made a new
        // one for this window and made it current. Every GL object of the old one is gone.
        if (SDL_GLContext current = SDL_GL_GetCurrentContext()) context_ = current;
        break;
    case SDL_KEYDOWN:
        // Holding the key down sends repeats, which would flip the mode back and forth.
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
        break;
    case SDL_WINDOWEVENT:
        // SDL reports window events for every window of the process; those of another must not
        // close or minimise this one.
        if (event.window.windowID != windowId_) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: break;
        }
        break;
    default:
        break;
    }
}

bool Window::IsFullscreen() const {
    // Asks SDL each time instead of keeping a flag, so ToggleFullscreen starts from the window's
    // present state even after a failed change.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
#ifdef __ANDROID__
    (void)fullscreen;  // a phone game always fills the screen
#else
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(SdlError(fullscreen ? "Cannot go fullscreen" : "Cannot leave fullscreen"));
#endif
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::vec2 Window::PixelScale() const {
    const glm::vec2 size = Size();
    // A window without area would mean dividing by zero, so the scale falls back to 1. Otherwise a
    // 1280x720 window with a 2560x1440 drawable gives 2 on each axis.
    if (size.x <= 0.0f || size.y <= 0.0f) return glm::vec2(1.0f);
    return glm::vec2(DrawableSize()) / size;
}

// Uses context_ as last updated by the device reset event, so it binds the replacement context
// after a loss.
void Window::MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void Window::SwapBuffers() const { SDL_GL_SwapWindow(window_); }

const char* Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised; the empty string lets callers build a
    // std::string from the result.
    return driver ? driver : "";
}

// Follows the context actually obtained. The text has no line break, so whoever puts it before a
// shader must add one.
const char* Window::GlslVersionLine() const { return contextInfo_.es ? "#version 300 es" : "#version 330 core"; }

}  // namespace hh
