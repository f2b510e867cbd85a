// The loading screen's frames: from the "Loading" scene's first frame until "Gameplay" is switched
// in, with the services the app adds but no window. Reports the longest loading frame (wall clock:
// the workers count only where the frame waits for them), their number, the whole load, and the
// first frame of the level after it. Surfaces are read once a run: run each way in a process of
// its own (--benchmark_filter) for the first, cold load's frames.
//
// Three ways, side by side: as the windowed game loads (the scene built a slice a frame, the
// navmesh baked ahead on a worker thread and the loading screen kept up until it is done); as a
// headless engine loads, repeating itself frame for frame (the switch waits for the bake in its
// frame); and the whole scene built in one end-of-frame step with the navmesh baked in place when
// the scene is switched in, as it was before.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"

namespace {

// The navigation service that never bakes ahead: the load bakes once the scene is switched in.
struct BakeInPlace : hh::NavMeshSystem {
    void OnStagedWorldComplete(hh::Scene&) override {}
};

// The game's scenes with "Gameplay" built in one go.
hh::SceneRegistry InOneGo(const hh::SceneRegistry& game) {
    hh::SceneRegistry registry;
    for (const hh::SceneRegistry::Entry& entry : game.Entries()) registry.Add(entry.name, entry.builder);
    return registry;
}

double Milliseconds(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_LoadingFrames(benchmark::State& state) {
    hh::Log::SetEcho(false);
    const int way = static_cast<int>(state.range(0));  // 0 in one go, 1 in slices headless, 2 windowed
    const bool sliced = way > 0;
    const int level = static_cast<int>(state.range(1));
    double longest = 0.0;
    double whole = 0.0;
    double firstLevelFrame = 0.0;
    int frames = 0;
    int loads = 0;
    for (auto _ : state) {
        std::unique_ptr<hh::SettingsStore> settings = hh::SettingsStore::OpenInMemory();
        hh::Settings::Install(settings.get());
        {
            hh::Engine engine(hh::EngineConfig{.headless = way != 2});
            engine.AddSystem<hh::Screen>().SetSize({1280, 720});
            engine.AddSystem<hh::InputSystem>();
            engine.AddSystem<hh::UiSystem>();
            engine.AddSystem<hh::PhysicsWorld>();
            if (sliced)
                engine.AddSystem<hh::NavMeshSystem>();
            else
                engine.AddSystem<BakeInPlace>();
            engine.AddSystem<hh::AudioSystem>(true);
            hh::SceneRegistry registry = hh::BuildSceneRegistry();
            auto& loader = engine.AddSystem<hh::SceneLoader>(engine, sliced ? std::move(registry) : InOneGo(registry));
            engine.CreateObject("GameManager").AddComponent<hh::GameManager>().SelectedLevel = level;
            loader.LoadSceneNow("Loading");

            const auto start = std::chrono::steady_clock::now();
            while (engine.ActiveScene().Name() != "Gameplay" && frames < 100000) {
                const auto frameStart = std::chrono::steady_clock::now();
                engine.Step();
                longest = std::max(longest, Milliseconds(std::chrono::steady_clock::now() - frameStart));
                ++frames;
                // A windowed game's frames come at the display's rate.
                if (way == 2) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
            }
            whole += Milliseconds(std::chrono::steady_clock::now() - start);
            const auto levelStart = std::chrono::steady_clock::now();
            engine.Step();
            firstLevelFrame = std::max(firstLevelFrame, Milliseconds(std::chrono::steady_clock::now() - levelStart));
            ++loads;
        }
        hh::Settings::Install(nullptr);
    }
    const char* const ways[] = {"in one go, navmesh in place", "in slices, navmesh ahead, headless",
                                "in slices, navmesh ahead, windowed"};
    state.SetLabel(std::string(ways[way]) + ", level " + std::to_string(level));
    state.counters["longest_loading_frame_ms"] = longest;
    state.counters["loading_frames"] = static_cast<double>(frames) / loads;
    state.counters["load_ms"] = whole / loads;
    state.counters["first_level_frame_ms_worst"] = firstLevelFrame;
}
// {way, level}: the first level and the most crowded one, each way.
BENCHMARK(BM_LoadingFrames)
    ->ArgNames({"way", "level"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Args({2, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
