// The cost of one frame as the number of objects with an updating component grows.
#include <algorithm>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/core/CpuClock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using hh::bench::ThreadSeconds;  // the frame thread's own CPU time

struct Spinner : hh::Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * hh::Time::DeltaTime(); }
};

// Reports ns per object per frame in CPU time, the mean over the measured frames and the worst frame.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
    engine.Step();  // every Start runs here, outside the measured frames
    double total = 0.0;
    double worst = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        engine.Step();
        const double seconds = ThreadSeconds() - start;
        total += seconds;
        worst = std::max(worst, seconds);
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_object_mean"] = total / static_cast<double>(frames) / count * 1e9;
    state.counters["ns_per_object_worst"] = worst / count * 1e9;
    state.counters["object_bytes"] = static_cast<double>(sizeof(hh::GameObject) + sizeof(Spinner));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMicrosecond);

// Objects that sit in the scene without per-frame steps should cost a frame nothing.
struct Idle : hh::Component {};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("prop").AddComponent<Idle>();
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
