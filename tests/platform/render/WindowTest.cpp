/*
 * Opens a real SDL window and drives it with events the tests push into SDL's queue themselves. A
 * pushed event has no effect until the queue is read, either by window->PumpEvents() or, once a
 * RenderSystem is added, by running a frame of the engine. Tests that push events call Drain
 * first, so what the window system sent on opening does not mix with them. Where no window can be
 * opened the tests are skipped, or fail if a display is required.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace hh {
namespace {

class WindowTest : public test::EngineFixture {
protected:
    // FAIL and GTEST_SKIP return from SetUp, and googletest then leaves out the test body, so no
    // test runs with a null window. TearDown still runs.
    void SetUp() override {
        try {
            window = std::make_unique<Window>(glm::ivec2(320, 200));
        } catch (const WindowError& error) {
            if (test::DisplayRequired()) FAIL() << "No window: " << error.what();
            GTEST_SKIP() << "No window: " << error.what();
        }
    }
    // The render system's GL objects go with the window's context, so the engine goes first.
    void TearDown() override { engine.reset(); }

    void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->NativeHandle());
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window->NativeHandle());
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    // Lets the window system's own events of opening the window go by first.
    void Drain() {
        window->PumpEvents();
        // PumpEvents has the window handle what is waiting; the flush then drops whatever is still
        // queued, so the test starts from an empty queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // A derived fixture's members are destroyed before those of its base, so without TearDown the
    // window would go before the engine.
    std::unique_ptr<Window> window;
};

// A window that says nothing of its context gets what HH_GL names: ES 3.0 for "es3", else 3.3 core.
TEST_F(WindowTest, OpensWithTheContextTheRunAskedForAndTheGamesTitle) {
    const GraphicsContextInfo& info = window->ContextInfo();
    const char* asked = std::getenv("HH_GL");
    if (asked && std::string(asked) == "es3") {
        EXPECT_TRUE(info.es) << info.version;
        // Puts the version into one number to compare: 3.0 gives 30 and 3.2 gives 32.
        EXPECT_GE(info.major * 10 + info.minor, 30) << info.version;
        EXPECT_STREQ(window->GlslVersionLine(), "#version 300 es");
    } else {
        EXPECT_GE(info.major * 10 + info.minor, 33) << info.version;
        EXPECT_TRUE(info.coreProfile);
        EXPECT_FALSE(info.es);
        EXPECT_STREQ(window->GlslVersionLine(), "#version 330 core");
    }
    EXPECT_STREQ(SDL_GetWindowTitle(window->NativeHandle()), "Hollow House");
    EXPECT_EQ(window->Size(), glm::ivec2(320, 200));
    // High-DPI screens give the drawable more pixels than the window has units, never fewer.
    EXPECT_GE(window->DrawableSize().x, 320);
    EXPECT_GE(window->PixelScale().x, 1.0f);
    EXPECT_TRUE(SDL_GetWindowFlags(window->NativeHandle()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, EveryEventGoesToEveryHandlerInTheOrderTheyWereAdded) {
    Drain();
    std::vector<std::string> seen;
    window->AddEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) seen.push_back("first");
    });
    const int second = window->AddEventHandler([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) seen.push_back("second");
    });
    // Two events wait for one pump, which tells event by event from handler by handler: the latter
    // would give first, first, second, second.
    Push(SDL_USEREVENT);
    Push(SDL_USEREVENT);
    window->PumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "first", "second"}));

    seen.clear();
    window->RemoveEventHandler(second);
    Push(SDL_USEREVENT);
    window->PumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST_F(WindowTest, AHandlerMayRemoveItselfAndAddAnotherWhileEventsAreBeingHandedOut) {
    Drain();
    int once = 0, later = 0;
    int id = 0;
    // The handler reads id through a reference, as its value is known only once AddEventHandler
    // has returned. No event is handed out before that.
    id = window->AddEventHandler([&](const SDL_Event& e) {
        if (e.type != SDL_USEREVENT) return;
        ++once;
        window->RemoveEventHandler(id);
        window->AddEventHandler([&](const SDL_Event& f) { later += f.type == SDL_USEREVENT; });
    });
    Push(SDL_USEREVENT);
    Push(SDL_USEREVENT);
    window->PumpEvents();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 1);  // it joined in for the second event
}

TEST_F(WindowTest, AQuitEventAsksTheEngineToQuitThroughTheRenderSystem) {
    engine->AddSystem<RenderSystem>(*window);
    Drain();
    Push(SDL_QUIT);
    // The test does not pump the window itself: the frame reads the queue through the
    // RenderSystem, which passes the quit on to the engine.
    Frames(1);
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(WindowTest, ClosingTheWindowIsAQuitRequest) {
    Drain();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window->PumpEvents();
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowTest, NothingIsDrawnWhileMinimisedAndWaitingEndsWhenRestored) {
    RenderSystem& renderer = engine->AddSystem<RenderSystem>(*window);
    Drain();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_TRUE(window->IsMinimised());
    EXPECT_FALSE(renderer.HasFrame());

    // Queued before the wait begins, since on this one thread nothing could push it afterwards.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->WaitWhileMinimised();
    EXPECT_FALSE(window->IsMinimised());
    Frames(1);
    EXPECT_TRUE(renderer.HasFrame());
}

TEST_F(WindowTest, F11TurnsFullscreenOnAndOff) {
    Drain();
    PushKey(SDLK_F11);
    window->PumpEvents();
    EXPECT_TRUE(window->IsFullscreen());
    // Pumped one press at a time, so the state between the two can be checked.
    PushKey(SDLK_F11);
    window->PumpEvents();
    EXPECT_FALSE(window->IsFullscreen());
}

}  // namespace
}  // namespace hh
