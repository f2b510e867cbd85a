#include "GameApp.h"

#include "Autopilot.h"
#include "ResidentMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <SDL_events.h>
#include <SDL_video.h>

#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/input/devices/DeviceInput.h"
#include "platform/input/devices/SdlInputFeeder.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/os/UrlOpener.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

// Set by the signal handler and polled once before each frame.
std::atomic<bool> g_interrupted{false};

// Sets a flag and nothing else, because a signal handler may not log, allocate or tear down the
// engine.
void OnInterrupt(int) { g_interrupted = true; }

// Points the asset root at the folder beside the executable, found through Linux's /proc link:
// /opt/game/app gives /opt/game/assets. If the link can't be read or there is no such folder, the
// root stays as it was; the error_code overloads keep either case from throwing.
void FindAssets() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) Assets::SetRoot(beside);
}

// A data folder that can't be prepared doesn't stop the run: the caller still gets a working
// store, but one held in memory.
std::unique_ptr<SettingsStore> OpenSettings(const std::string& dataDir) {
    const DataFolderResult folder = PrepareDataFolder(DataFolderSources::FromEnvironment(dataDir));
    if (!folder.Ok()) {
        Log::Error("No data folder: " + folder.error + "; settings will not be kept after this run");
        return SettingsStore::OpenInMemory();
    }
    return SettingsStore::Open(folder.folder / SettingsStore::kFileName);
}

// The display's density: HH_DPI when set (to lay the game out as on a phone, at a desk), else
// what SDL says of the window's display, else nothing (the screen's 160).
float DisplayDpi(Window& window) {
    if (const char* forced = std::getenv("HH_DPI"); forced && *forced) {
        char* end = nullptr;
        const float dpi = std::strtof(forced, &end);
        if (end && *end == '\0' && dpi >= 50.0f && dpi <= 1000.0f) return dpi;
        Log::Warning("HH_DPI must be a density from 50 to 1000; using the display's own");
    }
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window.NativeHandle());
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

// The screen follows the window: its drawable pixels and their density, at start and after every
// change of size (the player dragging a corner, F11, a phone turned), so every canvas lays out for
// the new shape from the next frame on. A scripted resize sizes the window itself.
void FollowWindow(Screen& screen, Window& window) {
    const auto take = [&screen, &window] {
        const glm::ivec2 drawable = window.DrawableSize();
        if (drawable.x < 1 || drawable.y < 1) return;  // minimised: keep the last shape
        screen.SetSize(glm::vec2(drawable));
        screen.SetDpiScale(window.PixelScale().y);
        screen.SetDpi(DisplayDpi(window));
    };
    take();
    window.AddEventHandler([take](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) take();
    });
    screen.SetResizer([&window, take](glm::vec2 size) {
        if (window.IsFullscreen()) window.SetFullscreen(false);
        const glm::ivec2 units(std::lround(size.x), std::lround(size.y));
        SDL_SetWindowSize(window.NativeHandle(), units.x, units.y);
        take();
    });
}

// Leaving the game (a phone's home key or app switcher, the screen going off; a desktop window
// minimised or losing the focus) and coming back. The level pauses itself and the sound holds
// while away (both watch the life cycle); the settings are made durable at once, since an app in
// the background may be ended without another word.
void FollowLifecycle(AppLifecycle& lifecycle, Window& window) {
    window.AddEventHandler([&lifecycle](const SDL_Event& event) {
        switch (event.type) {
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: lifecycle.SetAway(AwayReason::Background, true); break;
            case SDL_APP_DIDENTERFOREGROUND: lifecycle.SetAway(AwayReason::Background, false); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: lifecycle.SetAway(AwayReason::Minimised, true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: lifecycle.SetAway(AwayReason::Minimised, false); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: lifecycle.SetAway(AwayReason::Unfocused, true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle.SetAway(AwayReason::Unfocused, false); break;
                    default: break;
                }
                break;
            default: break;
        }
    });
}

}  // namespace

int GameApp::Run() {
    // A player's terminal shows what went wrong; the story of the run is in the --log file.
    Log::SetEchoLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
    if (!options_.logFile.empty() && !Log::OpenFile(options_.logFile)) {
        std::cerr << "hollowhouse: cannot write the log file " << QuoteOutside(options_.logFile, 1024) << "\n";
        return 2;
    }
    SceneRegistry registry = BuildSceneRegistry();
    if (!registry.Find(options_.scene)) {
        std::cerr << "hollowhouse: unknown scene " << QuoteOutside(options_.scene)
                  << " (MainMenu, LevelSelection, Gameplay, Loading or Shop)\n";
        return 2;
    }

    std::optional<InputScript> script;
    if (!options_.inputScript.empty()) {
        InputScript::Result loaded = InputScript::Load(options_.inputScript);
        if (!loaded.Ok()) {
            std::cerr << "hollowhouse: " << loaded.errors.front().ToString() << '\n';
            return 2;
        }
        script = std::move(loaded.script);
    }

    long long frames = -1;  // until the game quits or its window is closed
    if (options_.frames) {
        frames = *options_.frames;
    } else if (options_.seconds) {
        frames = std::max(1LL, static_cast<long long>(std::ceil(*options_.seconds / options_.frameDelta - 1e-9)));
    }
    int exitCode = 0;

    FindAssets();
    std::unique_ptr<SettingsStore> settings = OpenSettings(options_.dataDir);
    Settings::Install(settings.get());

    // The window must outlive the engine: its renderer frees GL objects while the engine goes.
    std::unique_ptr<Window> window;
    if (!options_.headless) {
        try {
            window = std::make_unique<Window>(WindowConfig{.size = glm::ivec2(options_.width, options_.height),
                                                           .api = options_.gl.value_or(DefaultGraphicsApi())});
        } catch (const std::exception& e) {
            std::cerr << "hollowhouse: cannot open a window (" << e.what() << "); try --headless\n";
            Settings::Install(nullptr);
            return 1;
        }
    }

    EngineConfig config;
    config.headless = options_.headless;
    config.frameDelta = options_.frameDelta;
    config.seed = options_.seed.value_or(1u);
    // A screenshot must show the same picture on every run, so its frames step at the fixed delta.
    const bool fixedStep = options_.headless || !options_.screenshot.empty();
    {
        Engine engine(config);
        Screen& screen = engine.AddSystem<Screen>();
        AppLifecycle& lifecycle = engine.AddSystem<AppLifecycle>();
        lifecycle.onBackground.AddPersistentListener([] { Settings::Save(); });
        RenderSystem* render =
            window ? &engine.AddSystem<RenderSystem>(*window, RenderOptions{.msaaSamples = options_.msaa.value_or(
                                                                               RenderOptions::kSamplesByRenderer),
                                                                           .renderScale = options_.renderScale})
                   : nullptr;
        if (render)
            Log::Info("Drawing on " + window->ContextInfo().renderer + " with " + std::to_string(render->MsaaSamples()) +
                      " samples per pixel, the scene at " + std::to_string(std::lround(render->RenderScale() * 100.0f)) +
                      " % of the window's size");
        InputSystem& input = engine.AddSystem<InputSystem>();
        if (window) {
            DeviceInput devices = AddDeviceInput(input);
            SdlInputFeeder* sdl = &devices.sdl;
            window->AddEventHandler([sdl](const SDL_Event& event) { sdl->OnEvent(event); });
            FollowWindow(screen, *window);
            FollowLifecycle(lifecycle, *window);
        } else {
            Url::SetOpener(UrlOpener(UrlOpener::Options{.program = ""}));  // headless runs only log links
        }
        if (script) input.AddScript(std::move(*script));
        engine.AddSystem<UiSystem>();
        if (render) engine.AddSystem<UiDrawSystem>(*render);
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavMeshSystem>();
        engine.AddSystem<AudioSystem>(options_.headless);
        SceneLoader& loader = engine.AddSystem<SceneLoader>(engine, std::move(registry));

        // The game state object of the first scene the game opens, carrying the chosen level.
        GameObject& state = engine.CreateObject("GameManager");
        GameManager& manager = state.AddComponent<GameManager>();
        manager.GData = std::make_shared<GameData>();
        if (options_.level) manager.SelectedLevel = *options_.level;

        // The autopilot plays from the level it starts on to the last, from the menus when the run
        // starts there, and the run ends once the last level's Next has brought it back to the menu.
        const int firstLevel = std::clamp(options_.level.value_or(1), 1, GameManager::kLevelCount);
        const int autopilotLevels = GameManager::kLevelCount - firstLevel + 1;
        Autopilot* pilot =
            options_.autopilot ? AttachAutopilot(engine, {.transcript = options_.recordInput}) : nullptr;
        if (pilot && options_.scene == SceneNames::MainMenu) {
            pilot->TapButton("PlayButton");
            pilot->TapButton("Level " + std::to_string(options_.level.value_or(1)));
        }

        // Every library is in and started by now, the GL driver's among them.
        if (const std::size_t released = ReleaseUnwrittenLibraryPages(); released > 0)
            Log::Info("Gave back " + std::to_string(released / 1024) + " KiB of the libraries' unwritten pages");
        loader.LoadSceneNow(options_.scene);

        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        auto last = std::chrono::steady_clock::now();
        // On the real clock, --seconds means that much time, however many frames it takes.
        const bool untilSeconds = options_.seconds && !fixedStep;
        const auto runOn = [&](long long frame) {
            if (engine.QuitRequested() || g_interrupted) return false;
            if (untilSeconds) return engine.GetClock().unscaledTime < *options_.seconds;
            return frames < 0 || frame < frames;
        };
        for (long long i = 0; runOn(i); ++i) {
            if (pilot && pilot->LevelsCompleted() >= autopilotLevels &&
                engine.ActiveScene().Name() == SceneNames::MainMenu && engine.ActiveScene().IsLoaded()) {
                Log::Info("Autopilot: levels " + std::to_string(firstLevel) + " to " +
                          std::to_string(GameManager::kLevelCount) + " completed; back at " + SceneNames::MainMenu);
                break;
            }
            if (fixedStep) {
                engine.Step();
                continue;
            }
            // Like a phone app in the background, the game waits while minimised; the wait is no
            // frame time, so the clocks go on where they were.
            if (window->IsMinimised()) {
                window->WaitWhileMinimised();
                last = std::chrono::steady_clock::now();
            }
            const auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        if (g_interrupted) Log::Info("Interrupted; stopping");
        if (render && !options_.screenshot.empty()) {
            if (render->SaveScreenshot(options_.screenshot))
                Log::Info("Screenshot written to " + EscapeOutside(options_.screenshot, 1024));
            else
                exitCode = 1;
        }
        Log::Info("Run ended after " + std::to_string(engine.GetClock().frameCount) + " frames");
    }
    Settings::Install(nullptr);
    Log::CloseFile();
    return exitCode;
}

}  // namespace hh
