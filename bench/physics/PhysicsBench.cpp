// Query cost in a house-sized static scene: 200 colliders, as the AI's sight checks and the
// camera's sphere cast see a level. Run: hh_bench_physics [--benchmark_filter=...]

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh {
namespace {

constexpr int kRooms = 4;           // 4 x 4 rooms
constexpr float kRoomSize = 6.0f;   // metres
constexpr float kHouse = kRooms * kRoomSize;

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// A grid of `cells` x `cells` quads: 2 * cells² triangles, gently uneven so the tree has work.
MeshCollider& GridMesh(Engine& engine, const char* name, int cells, float size, float height) {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            vertices.push_back({size * x / cells, 0.05f * static_cast<float>((x * 7 + z * 3) % 5), size * z / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    GameObject& object = engine.CreateObject(name);
    object.transform.SetPosition({0, height, 0});
    return object.AddComponent<MeshCollider>(std::move(vertices), std::move(indices));
}

// 200 colliders: outer and inner walls, furniture, a few round things, a ground mesh and a roof
// mesh of 200 triangles each: with the boxes counted as 12 triangles, about 3,000 in all.
struct House {
    std::unique_ptr<Engine> engine;
    std::vector<Ray> rays;
    int colliders = 0;

    House() {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto box = [&](const glm::vec3& position, const glm::vec3& size) {
            GameObject& object = engine->CreateObject("Box");
            object.transform.SetPosition(position);
            object.AddComponent<BoxCollider>().size = size;
            ++colliders;
        };
        GridMesh(*engine, "Ground", 10, kHouse, 0.0f);
        GridMesh(*engine, "Roof", 10, kHouse, 3.0f);
        colliders += 2;
        // Walls: one per room side, with a door gap left by splitting the inner ones in two.
        for (int i = 0; i <= kRooms; ++i) {
            for (int j = 0; j < kRooms; ++j) {
                const float at = i * kRoomSize, from = j * kRoomSize;
                box({at, 1.5f, from + 1.25f}, {0.2f, 3, 2.5f});
                box({at, 1.5f, from + 4.75f}, {0.2f, 3, 2.5f});
                box({from + 1.25f, 1.5f, at}, {2.5f, 3, 0.2f});
                box({from + 4.75f, 1.5f, at}, {2.5f, 3, 0.2f});
            }
        }
        while (colliders < 182) {
            box({unit(random) * kHouse, 0.5f, unit(random) * kHouse},
                {0.4f + unit(random) * 1.5f, 0.3f + unit(random), 0.4f + unit(random) * 1.5f});
        }
        while (colliders < 200) {
            GameObject& object = engine->CreateObject("Round");
            object.transform.SetPosition({unit(random) * kHouse, 0.8f, unit(random) * kHouse});
            if (colliders % 2)
                object.AddComponent<SphereCollider>().radius = 0.3f;
            else
                object.AddComponent<CapsuleCollider>().radius = 0.25f;
            ++colliders;
        }
        // Eye-height rays from anywhere in the house, mostly level, as sight checks are.
        for (int i = 0; i < 1024; ++i) {
            const float angle = unit(random) * 6.2831853f;
            rays.push_back({{unit(random) * kHouse, 1.2f + unit(random) * 0.6f, unit(random) * kHouse},
                            glm::normalize(glm::vec3(std::cos(angle), unit(random) * 0.4f - 0.2f, std::sin(angle)))});
        }
        engine->Step();
    }
};

void BM_Raycast(benchmark::State& state) {
    House house;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = house.rays[i++ & 1023];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray.origin, ray.direction, hit, 20.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast);

void BM_RaycastAll(benchmark::State& state) {
    House house;
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const Ray& ray = house.rays[i++ & 1023];
        hits += Physics::RaycastAll(ray.origin, ray.direction, 20.0f).size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaycastAll);

void BM_SphereCast(benchmark::State& state) {
    House house;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = house.rays[i++ & 1023];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast(ray.origin, 0.3f, ray.direction, hit, 20.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCast);

void BM_SphereCastAll(benchmark::State& state) {
    House house;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = house.rays[i++ & 1023];
        benchmark::DoNotOptimize(Physics::SphereCastAll(ray.origin, 0.175f, ray.direction, 20.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereCastAll);

// The field-of-view detector's query: everything within 10 m, into a buffer of 1000.
void BM_OverlapSphere(benchmark::State& state) {
    House house;
    std::array<Collider*, 1000> buffer{};
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = house.rays[i++ & 1023];
        benchmark::DoNotOptimize(Physics::OverlapSphere(ray.origin, 10.0f, buffer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OverlapSphere);

// The player walking at sprint speed (10 m/s, one frame per Move) around a room, into its walls.
void BM_MoverMove(benchmark::State& state) {
    House house;
    GameObject& player = house.engine->CreateObject("Player");
    player.transform.SetPosition({3, 0.5f, 3});
    auto& mover = player.AddComponent<CharacterMover>();
    mover.radius = 0.4f;
    mover.height = 1.8f;
    mover.center = {0, 0.9f, 0};
    float angle = 0.0f;
    int grounded = 0;
    for (auto _ : state) {
        angle += 0.03f;
        mover.Move(glm::vec3(std::cos(angle), -0.6f, std::sin(angle)) * (10.0f / 60.0f));
        grounded += mover.IsGrounded() ? 1 : 0;
        // Out through a door gap and off the edge of the world: back to the first room.
        if (player.transform.Position().y < -1.0f) player.transform.SetPosition({3, 0.5f, 3});
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["grounded"] = benchmark::Counter(grounded / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MoverMove);

// One fixed step of the house with a dozen props resting on the ground.
void BM_FixedStepWithProps(benchmark::State& state) {
    House house;
    for (int i = 0; i < 12; ++i) {
        GameObject& prop = house.engine->CreateObject("Prop");
        prop.transform.SetPosition({1.5f + 2.0f * static_cast<float>(i), 0.8f, 1.5f});
        prop.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        prop.AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = *house.engine->GetSystem<PhysicsWorld>();
    for (int i = 0; i < 300; ++i) world.OnFixedStep(PhysicsWorld::kFixedStep);  // let them settle
    for (auto _ : state) world.OnFixedStep(PhysicsWorld::kFixedStep);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStepWithProps);

}  // namespace
}  // namespace hh

BENCHMARK_MAIN();
