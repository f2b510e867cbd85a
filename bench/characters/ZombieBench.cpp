// A frame of a level full of zombies: 100 of them, each built as the game casts one (body, state
// machine, agent, voice, chaser and its own eye), standing on a grid in a house-sized room of
// pillars, and the player walking a circle among them, too fast to be caught. Every eye makes its
// one overlap and at most one ray a frame; those that see the player run at them on the navmesh.
// The same room with no zombies is the baseline, so the difference is what the zombies cost.
// Reports the mean and the worst frame in microseconds over 10 s of game time, after 2 s of
// settling in, and how many zombies run at the end.
// Run: hh_bench_characters [--benchmark_filter=...]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/characters/CharacterCast.h"
#include "game/characters/ZombieHandlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {
namespace {

constexpr float kRoom = 32.0f;         // metres a side: the house and its garage
constexpr float kPlayerCircle = 9.0f;  // the player's circle round the room's centre, metres
constexpr float kPlayerSpeed = 4.5f;   // metres a second: more than a running zombie's 3

class CirclingPlayer : public Component {
public:
    void Update() override {
        angle_ += kPlayerSpeed / kPlayerCircle * Time::DeltaTime();
        transform().SetPosition({std::cos(angle_) * kPlayerCircle, 0.9f, std::sin(angle_) * kPlayerCircle});
    }

private:
    float angle_ = 0.0f;
};

struct ZombieHouse {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<ZombieHandlerScript*> zombies;

    explicit ZombieHouse(int count) {
        Log::SetEcho(false);
        Random::InitState(1);
        engine->AddSystem<PhysicsWorld>();
        auto& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.35f, .cellSize = 0.2f});
        // The floor, four walls, and furniture-sized blocks every 4 m to see round and hide behind.
        std::vector<std::pair<glm::vec3, glm::vec3>> solids{{{0, -0.5f, 0}, {kRoom, 1, kRoom}}};
        for (const float side : {-1.0f, 1.0f}) {
            solids.push_back({{side * kRoom * 0.5f, 1.35f, 0}, {0.2f, 2.7f, kRoom}});
            solids.push_back({{0, 1.35f, side * kRoom * 0.5f}, {kRoom, 2.7f, 0.2f}});
        }
        for (int i = -3; i <= 3; ++i)
            for (int j = -3; j <= 3; ++j)
                if ((i + j) % 2 == 0) solids.push_back({{i * 4.0f + 2.0f, 0.6f, j * 4.0f + 2.0f}, {0.8f, 1.2f, 0.8f}});
        for (const auto& [centre, size] : solids) {
            GameObject& solid = engine->CreateObject("Solid");
            solid.transform.SetPosition(centre);
            solid.AddComponent<BoxCollider>().size = size;
        }
        nav.BakeFromScene();

        GameObject& player = engine->CreateObject("Player");
        player.tag = "Player";
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        player.AddComponent<CirclingPlayer>();
        CastContext context;
        context.player = player.transform;
        context.playerFeet = player.transform;

        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float spacing = (kRoom - 4.0f) / static_cast<float>(std::max(side, 1));
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            GameObject& zombie = engine->CreateObject("Zombie " + std::to_string(i));
            zombie.SetActive(false);
            zombie.transform.SetPosition({-kRoom * 0.5f + 2.0f + (static_cast<float>(i % side) + 0.5f) * spacing, 0.0f,
                                          -kRoom * 0.5f + 2.0f + (static_cast<float>(i / side) + 0.5f) * spacing});
            zombie.transform.SetEulerAngles({0.0f, static_cast<float>((i * 137) % 360), 0.0f});
            CastCharacter(zombie, "zombie", context);
            zombies.push_back(zombie.GetComponent<ZombieHandlerScript>());
            objects.push_back(&zombie);
        }
        for (GameObject* zombie : objects) zombie->SetActive(true);
    }
};

void BM_ZombieHouseFrame(benchmark::State& state) {
    ZombieHouse house(static_cast<int>(state.range(0)));
    Engine& engine = *house.engine;
    engine.RunFrames(120);
    double total = 0.0, worst = 0.0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine.Step();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            total += us;
            worst = std::max(worst, us);
            ++frames;
        }
    }
    int running = 0, caught = 0;
    for (const ZombieHandlerScript* zombie : house.zombies) {
        running += zombie && zombie->running ? 1 : 0;
        caught += zombie && zombie->over ? 1 : 0;
    }
    state.counters["mean_us"] = total / frames;
    state.counters["worst_us"] = worst;
    state.counters["running"] = running;
    state.counters["caught"] = caught;
}
BENCHMARK(BM_ZombieHouseFrame)->ArgName("zombies")->Arg(0)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hh
