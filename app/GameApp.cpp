#include "GameApp.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) { g_interrupted = true; }

// Until the window arrives, a run without --headless plays this long and says why.
constexpr double kWindowlessSeconds = 5.0;

void FindAssets() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) Assets::SetRoot(beside);
}

std::unique_ptr<SettingsStore> OpenSettings(const std::string& dataDir) {
    const DataFolderResult folder = PrepareDataFolder(DataFolderSources::FromEnvironment(dataDir));
    if (!folder.Ok()) {
        Log::Error("No data folder: " + folder.error + "; settings will not be kept after this run");
        return SettingsStore::OpenInMemory();
    }
    return SettingsStore::Open(folder.folder / SettingsStore::kFileName);
}

}  // namespace

int GameApp::Run() {
    if (!options_.logFile.empty() && !Log::OpenFile(options_.logFile)) {
        std::cerr << "hollowhouse: cannot write the log file '" << options_.logFile << "'\n";
        return 2;
    }
    SceneRegistry registry = BuildSceneRegistry();
    if (!registry.Find(options_.scene)) {
        std::cerr << "hollowhouse: unknown scene '" << options_.scene
                  << "' (MainMenu, LevelSelection, Gameplay, Loading or Shop)\n";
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

    long long frames = -1;  // until the game quits
    if (options_.frames) {
        frames = *options_.frames;
    } else if (options_.seconds || !options_.headless) {
        const double seconds = options_.seconds.value_or(kWindowlessSeconds);
        frames = std::max(1LL, static_cast<long long>(std::ceil(seconds / options_.frameDelta - 1e-9)));
    }

    FindAssets();
    std::unique_ptr<SettingsStore> settings = OpenSettings(options_.dataDir);
    Settings::Install(settings.get());

    EngineConfig config;
    config.headless = true;  // the window comes with the renderer
    config.frameDelta = options_.frameDelta;
    config.seed = options_.seed.value_or(1u);
    int exitCode = 0;
    {
        Engine engine(config);
        if (!options_.headless)
            Log::Info("The game window comes in a later version; running " + options_.scene + " headless for " +
                      std::to_string(frames) + " frames");
        InputSystem& input = engine.AddSystem<InputSystem>();
        if (script) input.AddScript(std::move(*script));
        engine.AddSystem<UiSystem>();
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<AudioSystem>(config.headless);
        SceneLoader& loader = engine.AddSystem<SceneLoader>(engine, std::move(registry));

        // The game state object of the first scene the game opens, carrying the chosen level.
        GameObject& state = engine.CreateObject("GameManager");
        GameManager& manager = state.AddComponent<GameManager>();
        manager.GData = std::make_shared<GameData>();
        if (options_.level) manager.SelectedLevel = *options_.level;

        loader.LoadSceneNow(options_.scene);

        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        for (long long i = 0; (frames < 0 || i < frames) && !engine.QuitRequested() && !g_interrupted; ++i)
            engine.Step();
        if (g_interrupted) Log::Info("Interrupted; stopping");
        Log::Info("Run ended after " + std::to_string(engine.GetClock().frameCount) + " frames");
    }
    Settings::Install(nullptr);
    Log::CloseFile();
    return exitCode;
}

}  // namespace hh
