// A whole frame of the game with 1,000 navmesh NPCs on one navmesh: two hostile factions that
// patrol their routes, see each other across a yard of pillars and fight (their decision passes,
// sight casts, agents, shots and state machines), the player standing among them; and 100 zombies
// in a corner of the yard running after a lure that circles above their heads, out of reach (their
// eyes, agents and animation). Every NPC and zombie is built as the game builds one (body,
// controller, agent, weapon, hit points, brain; the zombie's eye) and they all switch on in the
// same frame, as a level's do. Reports the mean and the worst frame in ms over 10 s of game time,
// after 2 s of settling in (with the 99th percentile), how many decision passes and sight casts a
// frame makes on average and at most, and how many NPCs attack and zombies run at the end. Also
// 300 and 1,000 of the player's friends following it in the formation panel's circle.
// Run: hh_bench_ai [--benchmark_filter=...]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/core/CpuClock.h"
#include "game/ai/AI.h"
#include "game/camera/CameraControl.h"
#include "game/camera/GUIController.h"
#include "game/characters/CharacterCast.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/scenes/NpcBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcDamageReceiver.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace hh {
namespace {

constexpr float kYard = 120.0f;  // metres a side
// The zombies' corner: the lure circles its centre this far out, this high, this fast.
const glm::vec3 kZombieCorner{42.0f, 0.0f, 42.0f};
constexpr float kLureRadius = 3.0f;
constexpr float kLureHeight = 2.6f;  // above a zombie's reach, in its eyes' view
constexpr float kLureSpeed = 3.5f;   // metres a second

// Circles the zombies' corner.
class Lure : public Component {
public:
    void Update() override {
        angle_ += kLureSpeed / kLureRadius * Time::DeltaTime();
        transform().SetPosition(kZombieCorner + glm::vec3(std::cos(angle_) * kLureRadius, kLureHeight,
                                                          std::sin(angle_) * kLureRadius));
    }

private:
    float angle_ = 0.0f;
};

GameObject& Block(Engine& engine, const glm::vec3& centre, const glm::vec3& size) {
    GameObject& object = engine.CreateObject("Block");
    object.transform.SetPosition(centre);
    object.AddComponent<BoxCollider>().size = size;
    return object;
}

struct Battle {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<AI*> npcs;
    std::vector<ZombieHandlerScript*> zombies;
    GUIController* formations = nullptr;

    // `byDistance`: the crowd's care and the NPCs' animation go by distance from the player (as in
    // the game); without it every agent gets full avoidance and every body animates. `followers`:
    // the NPCs are the player's friends, standing watch and following the player in the formation
    // panel's circle instead of fighting.
    Battle(int count, int zombieCount, bool byDistance, bool followers = false) {
        Log::SetEcho(false);
        Random::InitState(1);
        engine->AddSystem<PhysicsWorld>();
        auto& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.4f, .cellSize = 0.2f});
        Block(*engine, {0, -0.5f, 0}, {kYard, 1, kYard});
        for (int i = -5; i <= 5; ++i)
            for (int j = -5; j <= 5; ++j) Block(*engine, {i * 10.0f + 5.0f, 1.5f, j * 10.0f + 5.0f}, {1.5f, 3, 1.5f});
        engine->CreateObject(NpcRegistry::kObjectName).AddComponent<NpcRegistry>();

        GameObject& player = engine->CreateObject("Player");
        player.transform.SetPosition({0, 0.9f, 0});
        auto& capsule = player.AddComponent<CharacterMover>();
        capsule.height = 1.8f;
        auto& movement = player.AddComponent<PlayerMovement>();
        movement.capsule = capsule;
        movement.SetEnabled(false);
        GameObject& holder = engine->CreateObject("Weapons");
        holder.AddComponent<PlayerWeapons>();
        GameObject& camera = engine->CreateObject("Main Camera");
        auto& control = camera.AddComponent<CameraControl>();
        control.playerObj = player;
        control.weaponObj = holder;
        control.SetEnabled(false);
        CameraControl::instance = control;
        nav.BakeFromScene();
        nav.SetFocus(player.transform);

        // Each NPC patrols 8 m to and fro; the two factions mix over the whole yard.
        Transform& root = engine->CreateObject("NPCs").transform;
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        const float spacing = (kYard - 10.0f) / static_cast<float>(side);
        for (int i = 0; i < count; ++i) {
            HouseNpcData data;
            data.name = "Npc " + std::to_string(i);
            data.position = {-kYard * 0.5f + 5.0f + static_cast<float>(i % side) * spacing + 2.5f, 0.0f,
                             -kYard * 0.5f + 5.0f + static_cast<float>(i / side) * spacing + 2.5f};
            data.faction = followers ? 1 : 2 + i % 2;
            data.behaviour = followers ? HouseNpcData::Behaviour::Watch : HouseNpcData::Behaviour::Patrol;
            data.route = {data.position, data.position + glm::vec3(0, 0, 4.0f)};
            data.walkSpeed = 1.5f;
            data.hitPoints = 1e9f;  // the battle goes on for the whole measure
            AI& ai = BuildNpc(engine->ActiveScene(), root, data);
            ai.followPlayer = followers;
            npcs.push_back(&ai);
        }
        if (followers) formations = &engine->CreateObject("Formations").AddComponent<GUIController>();

        // The zombies stand on a grid round the lure's circle, facing its centre.
        GameObject& lure = engine->CreateObject("Lure");
        lure.AddComponent<SphereCollider>().radius = 0.3f;
        lure.AddComponent<Lure>();
        CastContext context;
        context.player = lure.transform;
        context.playerFeet = lure.transform;
        const int zombieSide = static_cast<int>(std::ceil(std::sqrt(zombieCount)));
        std::vector<GameObject*> zombieObjects;
        for (int i = 0; i < zombieCount; ++i) {
            GameObject& zombie = engine->CreateObject("Zombie " + std::to_string(i));
            zombie.SetActive(false);
            zombie.transform.SetParent(&root, false);
            const glm::vec3 offset{(static_cast<float>(i % zombieSide) - zombieSide * 0.5f) * 1.2f, 0.0f,
                                   (static_cast<float>(i / zombieSide) - zombieSide * 0.5f) * 1.2f};
            zombie.transform.SetPosition(kZombieCorner + offset + glm::vec3(0.8f, 0.0f, 0.8f));
            zombie.transform.SetEulerAngles({0.0f, glm::degrees(std::atan2(-offset.x, -offset.z)), 0.0f});
            CastCharacter(zombie, "zombie", context);
            zombies.push_back(zombie.GetComponent<ZombieHandlerScript>());
            zombieObjects.push_back(&zombie);
        }
        for (AI* ai : npcs) ai->gameObject().SetActive(true);
        for (GameObject* zombie : zombieObjects) zombie->SetActive(true);
        if (!byDistance) engine->GetSystem<NavMeshSystem>()->SetFocus({});
    }
};

void MeasureFrames(benchmark::State& state, Battle& battle) {
    Engine& engine = *battle.engine;
    engine.RunFrames(120);
    double total = 0.0, worst = 0.0, cpu = 0.0;
    int frames = 0;
    // How evenly the decision passes and the sight casts fall over the frames.
    const std::uint64_t firstPass = AI::DecisionPasses(), firstCast = AI::SightCasts();
    std::uint64_t passes = firstPass, casts = firstCast;
    std::uint64_t mostPasses = 0, mostCasts = 0;
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = bench::ThreadSeconds();
            engine.Step();
            cpu += bench::ThreadSeconds() - cpuStart;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            worst = std::max(worst, ms);
            times.push_back(ms);
            ++frames;
            mostPasses = std::max(mostPasses, AI::DecisionPasses() - passes);
            mostCasts = std::max(mostCasts, AI::SightCasts() - casts);
            passes = AI::DecisionPasses();
            casts = AI::SightCasts();
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["passes_mean"] = static_cast<double>(passes - firstPass) / frames;
    state.counters["passes_most"] = static_cast<double>(mostPasses);
    state.counters["casts_mean"] = static_cast<double>(casts - firstCast) / frames;
    state.counters["casts_most"] = static_cast<double>(mostCasts);
    int attacking = 0;
    for (const AI* ai : battle.npcs) attacking += ai->IsRunning("AttackTarget") ? 1 : 0;
    state.counters["mean_ms"] = total / frames;
    // The frame thread's own share: on a shared machine the wall clock also measures the others.
    state.counters["cpu_mean_ms"] = cpu / frames * 1e3;
    state.counters["worst_ms"] = worst;
    int running = 0;
    for (const ZombieHandlerScript* zombie : battle.zombies) running += zombie && zombie->running ? 1 : 0;
    state.counters["attacking"] = attacking;
    state.counters["zombies_running"] = running;
}

void BM_NpcBattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    MeasureFrames(state, battle);
}
BENCHMARK(BM_NpcBattleFrame)
    ->ArgNames({"npcs", "zombies", "by_distance"})
    ->Args({100, 10, 1})
    ->Args({1000, 0, 1})
    ->Args({0, 100, 1})
    ->Args({1000, 100, 0})
    ->Args({1000, 100, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The player's friends following it in the circle formation: each decision pass of each finds its
// place among the followers.
void BM_FollowerFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), 0, true, true);
    battle.engine->Step();  // the panel starts on its first formation
    battle.formations->Panel().Select(7);
    MeasureFrames(state, battle);
}
BENCHMARK(BM_FollowerFrame)->ArgName("followers")->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hh
