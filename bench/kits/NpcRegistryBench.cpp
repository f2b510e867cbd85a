// The NPC registry's find-closest-target over 1,000 registered NPCs of the three factions,
// scattered over a house-sized floor, with the player among them; each call is one NPC's
// registry step. Reports the mean per call (the benchmark's time), the worst single call and the
// 99.9th percentile.
// Run: hh_bench_kits [--benchmark_filter=...]

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

constexpr float kFloor = 60.0f;  // metres a side
constexpr float kRange = 30.0f;

struct BenchBrain : NpcBrain {
    void SpawnNPC() override {}
    void GoToPosition(const glm::vec3&, bool) override {}
    void RotateTowardsPoint(const glm::vec3&, float, float) override {}
};

struct Crowd {
    std::unique_ptr<Engine> engine;
    NpcRegistry* registry = nullptr;
    std::vector<BenchBrain*> npcs;

    explicit Crowd(int count) {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>();
        Random::InitState(7);
        GameObject& player = engine->CreateObject("Player");
        player.transform.SetPosition({kFloor * 0.5f, 0.9f, kFloor * 0.5f});
        player.AddComponent<CharacterMover>().height = 1.8f;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement.crouched = true;
        registry = &engine->CreateObject(NpcRegistry::kObjectName).AddComponent<NpcRegistry>();
        for (int i = 0; i < count; ++i) {
            GameObject& object = engine->CreateObject("NPC");
            object.transform.SetPosition({Random::Range(0.0f, kFloor), 0.0f, Random::Range(0.0f, kFloor)});
            auto& brain = object.AddComponent<BenchBrain>();
            brain.factionNum = 1 + i % 3;
            brain.playerTransform = player.transform;
            brain.movementComponent = movement;
            registry->Register(brain);
            npcs.push_back(&brain);
        }
        engine->Step();
    }
};

void BM_FindClosestTarget(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    std::vector<double> calls;
    calls.reserve(1 << 20);
    for (auto _ : state) {
        BenchBrain& npc = *crowd.npcs[next];
        next = (next + 1) % crowd.npcs.size();
        const auto start = std::chrono::steady_clock::now();
        crowd.registry->FindClosestTarget(npc.gameObject(), npc, npc.transform().Position(), kRange, npc.factionNum);
        const auto end = std::chrono::steady_clock::now();
        calls.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        benchmark::DoNotOptimize(npc.target);
    }
    // The worst call on a shared machine is often a preemption; the 99.9th percentile shows the
    // call's own spread beside it.
    std::sort(calls.begin(), calls.end());
    state.counters["worst_us"] = calls.back();
    state.counters["p999_us"] = calls[calls.size() * 999 / 1000];
}
BENCHMARK(BM_FindClosestTarget)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hh
