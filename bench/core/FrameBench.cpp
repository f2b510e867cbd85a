// The cost of one frame as the number of updating components grows.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

struct Spinner : hh::Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * hh::Time::DeltaTime(); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
    engine.Step();  // every Start runs here, outside the measured frames
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
