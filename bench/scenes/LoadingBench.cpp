// The loading screen's frames: from the "Loading" scene's first frame until "Gameplay" is switched
// in, on the headless engine with the services the app adds. Reports the longest loading frame
// (wall clock: the navmesh's worker counts only where the frame waits for it), their number, the
// whole load, and the first frame of the level after it.
//
// Two ways, side by side: as the game loads now (the scene built a slice a frame, the navmesh baked
// ahead on a worker thread), and the whole scene built in one end-of-frame step with the navmesh
// baked in place when the scene is switched in, as it was before.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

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
    const bool sliced = state.range(0) == 1;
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
            hh::Engine engine;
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
            auto frameStart = start;
            while (engine.ActiveScene().Name() != "Gameplay" && frames < 100000) {
                engine.Step();
                const auto now = std::chrono::steady_clock::now();
                longest = std::max(longest, Milliseconds(now - frameStart));
                frameStart = now;
                ++frames;
            }
            whole += Milliseconds(frameStart - start);
            engine.Step();
            firstLevelFrame = std::max(firstLevelFrame, Milliseconds(std::chrono::steady_clock::now() - frameStart));
            ++loads;
        }
        hh::Settings::Install(nullptr);
    }
    state.SetLabel(std::string(sliced ? "in slices, navmesh ahead" : "in one go, navmesh in place") + ", level " +
                   std::to_string(level));
    state.counters["longest_loading_frame_ms"] = longest;
    state.counters["loading_frames"] = static_cast<double>(frames) / loads;
    state.counters["load_ms"] = whole / loads;
    state.counters["first_level_frame_ms_worst"] = firstLevelFrame;
}
// {sliced, level}: the first level and the most crowded one, each way.
BENCHMARK(BM_LoadingFrames)
    ->ArgNames({"sliced", "level"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
