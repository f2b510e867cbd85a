// Starting and resuming resumable tasks in bulk.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

struct Ticker : hh::Component {
    int ticks = 0;
    // Never returns: each resume adds one tick and suspends until the next frame, so a started
    // task stays pending for as long as its engine runs.
    hh::Task Tick() {
        for (;;) {
            ++ticks;
            co_await hh::NextFrame();
        }
    }
};

constexpr int kTasks = 10000;

void BM_StartTasks(benchmark::State& state) {
    hh::Log::SetEcho(false);
    for (auto _ : state) {
        // Each pass gets a fresh engine, built off the clock, so tasks from earlier passes don't
        // pile up.
        state.PauseTiming();
        auto engine = std::make_unique<hh::Engine>();
        auto& ticker = engine->CreateObject("ticker").AddComponent<Ticker>();
        state.ResumeTiming();
        for (int i = 0; i < kTasks; ++i) ticker.StartTask(ticker.Tick());
        // Destroying the engine with its 10,000 pending tasks is kept out of the measured time
        // too.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_StartTasks)->Unit(benchmark::kMillisecond);

void BM_ResumeTasks(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    auto& ticker = engine.CreateObject("ticker").AddComponent<Ticker>();
    // Started once before the loop, so the timing covers only Step.
    for (int i = 0; i < kTasks; ++i) ticker.StartTask(ticker.Tick());
    for (auto _ : state) engine.Step();  // one frame resumes every task once
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_ResumeTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
