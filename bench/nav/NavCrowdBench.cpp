// The cost of one frame as more agents chase one moving target, each asking for the target's
// position every frame as a hunting enemy does.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"

namespace {

// Re-targets every agent at the quarry, which runs round a circle at a jogging pace.
struct Hunt : hh::Component {
    std::vector<hh::NavMeshAgent*> hunters;
    float angle = 0.0f;
    void Update() override {
        angle += 0.15f * hh::Time::DeltaTime();
        const glm::vec3 quarry{20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle)};
        for (hh::NavMeshAgent* hunter : hunters) hunter->SetDestination(quarry);
    }
};

// An 80 x 80 m yard with a grid of pillars, so that paths bend.
hh::NavGeometry Yard() {
    hh::NavGeometry geometry;
    geometry.AddBox({0, -0.1f, 0}, {80, 0.2f, 80});
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) geometry.AddBox({i * 10.0f + 5.0f, 1.5f, j * 10.0f + 5.0f}, {2, 3, 2});
    return geometry;
}

void BM_AgentsChasing(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    auto& nav = engine.AddSystem<hh::NavMeshSystem>(hh::NavBakeSettings{});
    if (!nav.Bake(Yard())) {
        state.SkipWithError("bake failed");
        return;
    }
    auto& hunt = engine.CreateObject("hunt").AddComponent<Hunt>();
    const auto count = static_cast<int>(state.range(0));
    const auto avoidance = static_cast<hh::ObstacleAvoidance>(state.range(1));
    const int side = static_cast<int>(std::ceil(std::sqrt(count)));
    for (int i = 0; i < count; ++i) {
        hh::GameObject& object = engine.CreateObject("hunter");
        object.transform.SetPosition({-35.0f + (i % side) * 70.0f / side, 0.0f, -35.0f + (i / side) * 70.0f / side});
        hunt.hunters.push_back(&object.AddComponent<hh::NavMeshAgent>());
        hunt.hunters.back()->obstacleAvoidance = avoidance;
    }
    engine.RunFrames(120);  // everyone placed, paths planned, the pack on the move
    for (auto _ : state) engine.Step();
    state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The default avoidance at three crowd sizes, then the big crowd at the cheaper levels.
BENCHMARK(BM_AgentsChasing)
    ->ArgNames({"agents", "avoidance"})
    ->Args({10, static_cast<int>(hh::ObstacleAvoidance::Good)})
    ->Args({100, static_cast<int>(hh::ObstacleAvoidance::Good)})
    ->Args({1000, static_cast<int>(hh::ObstacleAvoidance::Good)})
    ->Args({1000, static_cast<int>(hh::ObstacleAvoidance::Low)})
    ->Args({1000, static_cast<int>(hh::ObstacleAvoidance::None)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
