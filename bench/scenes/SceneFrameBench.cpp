// The cost of one frame of the game's own scenes: every game step, physics and navigation, and,
// when drawn, the 3D scene and the canvas at 1280×720 under whatever GL the machine has (Mesa's
// software renderer in CI). Drawn runs skip without a GL context. A level is timed only while it is
// in play: once a result screen shows (level 10's butcher finds a player who stands still in about
// half a minute) it is loaded again outside the measure, so every frame timed has its enemies
// about.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/core/CpuClock.h"
#include "game/core/GameManager.h"
#include "game/core/UiManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiDrawSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr glm::ivec2 kFrameSize{1280, 720};
const char* const kScenes[] = {"MainMenu", "Shop", "Gameplay"};

// A headless frame is timed in the frame thread's own CPU time (on a shared machine the wall clock
// mostly measures the others); a drawn one on the wall clock, since the renderer works in threads
// of its own.
double Seconds(bool drawn) {
    if (drawn) return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return hh::bench::ThreadSeconds();
}

using hh::bench::ProcessSeconds;

// The services as the app adds them; drawn runs render offscreen at the frame size with the
// game's own render options (so on a software renderer, as in CI, without multisampling).
struct Game {
    Game(bool drawn, int level) {
        hh::Log::SetEcho(false);
        hh::Settings::Install(settings.get());
        if (drawn) render = &engine.AddSystem<hh::RenderSystem>(kFrameSize, hh::RenderOptions{});
        engine.AddSystem<hh::Screen>().SetSize(kFrameSize);
        engine.AddSystem<hh::InputSystem>();
        engine.AddSystem<hh::UiSystem>();
        if (render) engine.AddSystem<hh::UiDrawSystem>(*render);
        physics = &engine.AddSystem<hh::PhysicsWorld>();
        engine.AddSystem<hh::NavMeshSystem>();
        loader = &engine.AddSystem<hh::SceneLoader>(engine, hh::BuildSceneRegistry());
        engine.CreateObject("GameManager").AddComponent<hh::GameManager>().SelectedLevel = level;
    }
    ~Game() { hh::Settings::Install(nullptr); }

    std::unique_ptr<hh::SettingsStore> settings = hh::SettingsStore::OpenInMemory();
    hh::Engine engine;
    hh::RenderSystem* render = nullptr;
    hh::PhysicsWorld* physics = nullptr;
    hh::SceneLoader* loader = nullptr;
};

bool LevelOver() { return hh::UiManager::Instance && hh::UiManager::Instance->ResultShown(); }

void RunFrames(benchmark::State& state, bool drawn) {
    Game game(drawn, static_cast<int>(state.range(1)));
    const auto load = [&] {
        game.loader->LoadSceneNow(kScenes[state.range(0)]);
        game.engine.RunFrames(30);  // creation, uploads and the first tweens, outside the measure
        if (game.render) game.render->Finish();
    };
    load();
    int restarts = 0;
    int sinceLoad = 0;    // frames timed since the scene was last loaded
    int worstAfter = 0;   // ... at the worst frame
    std::vector<double> times;
    const hh::PhysicsSyncStats syncedBefore = game.physics->SyncStats();
    double total = 0.0;
    double worst = 0.0;
    double cpu = 0.0;
    double cpuWorst = 0.0;
    double frameThread = 0.0;
    for (auto _ : state) {
        if (LevelOver()) {
            state.PauseTiming();
            load();
            ++restarts;
            sinceLoad = 0;
            state.ResumeTiming();
        }
        const double start = Seconds(drawn);
        const double cpuStart = ProcessSeconds();
        const double threadStart = hh::bench::ThreadSeconds();
        game.engine.Step();
        if (game.render) game.render->Finish();
        const double seconds = Seconds(drawn) - start;
        const double cpuSeconds = ProcessSeconds() - cpuStart;
        frameThread += hh::bench::ThreadSeconds() - threadStart;
        total += seconds;
        if (seconds > worst) worstAfter = sinceLoad;
        worst = std::max(worst, seconds);
        ++sinceLoad;
        times.push_back(seconds);
        cpu += cpuSeconds;
        cpuWorst = std::max(cpuWorst, cpuSeconds);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["mean_us"] = total / frames * 1e6;
    state.counters["worst_us"] = worst * 1e6;
    // The 99th percentile, and how many frames into its load the worst one came.
    if (!times.empty()) {
        const auto at = times.begin() + static_cast<std::ptrdiff_t>(times.size() * 99 / 100);
        std::nth_element(times.begin(), at, times.end());
        state.counters["p99_us"] = *at * 1e6;
    }
    state.counters["worst_frame_after_load"] = worstAfter;
    // A drawn frame's work on every core, the software renderer's threads included: on a busy
    // machine the wall clock mostly measures the others, this hardly at all.
    if (drawn) {
        state.counters["cpu_mean_us"] = cpu / frames * 1e6;
        state.counters["cpu_worst_us"] = cpuWorst * 1e6;
        // The frame thread's own share: the game's step and what the driver does in the caller's
        // thread (vertices, binning, state), which no number of rasteriser threads takes over; a
        // frame drawn with the renderer's threads on an idle machine takes at least this long.
        state.counters["frame_thread_cpu_us"] = frameThread / frames * 1e6;
    }
    // What the physics mirror had to read again per frame: the colliders and bodies that moved.
    const hh::PhysicsSyncStats& synced = game.physics->SyncStats();
    state.counters["collider_reads_per_frame"] = static_cast<double>(synced.collidersRead - syncedBefore.collidersRead) / frames;
    state.counters["body_writes_per_frame"] = static_cast<double>(synced.bodiesWritten - syncedBefore.bodiesWritten) / frames;
    state.SetLabel(std::string(kScenes[state.range(0)]) + (state.range(0) == 2 ? " level " + std::to_string(state.range(1)) : ""));
    if (game.render) {
        state.counters["draw_calls"] = game.render->LastFrameStats().drawCalls;
        state.counters["triangles"] = game.render->LastFrameStats().triangles;
    }
    state.counters["objects"] = static_cast<double>(game.engine.ObjectCount());
    // How often the level ended and was loaded again while timed.
    state.counters["restarts"] = restarts;
}

void BM_SceneFrameHeadless(benchmark::State& state) { RunFrames(state, false); }
void BM_SceneFrameDrawn(benchmark::State& state) { RunFrames(state, true); }

bool CanRender() {
    try {
        hh::Window probe(hh::WindowConfig{.size = {64, 64}, .visible = false, .vsync = false});
        return true;
    } catch (const hh::WindowError& error) {
        std::cout << "hh_bench_scenes: drawn frames skipped, no GL context (" << error.what() << ")\n";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // {scene, level}: the menus, then the first level, the eighth and the last.
    const auto cases = [](benchmark::internal::Benchmark* b) {
        b->ArgNames({"scene", "level"})->Args({0, 1})->Args({1, 1})->Args({2, 1})->Args({2, 8})->Args({2, 10});
    };
    benchmark::RegisterBenchmark("BM_SceneFrameHeadless", BM_SceneFrameHeadless)->Apply(cases)->Unit(benchmark::kMicrosecond);
    if (CanRender())
        benchmark::RegisterBenchmark("BM_SceneFrameDrawn", BM_SceneFrameDrawn)
            ->Apply(cases)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
