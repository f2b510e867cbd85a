// How long a house-sized scene takes to bake when it loads.
#include <benchmark/benchmark.h>

#include "BenchHouse.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

void BM_BakeHouse(benchmark::State& state) {
    hh::Log::SetEcho(false);
    // The default 4 x 4 rooms come to 195 boxes: ground and roof, 65 wall pieces, and 8 pieces of
    // furniture in each of 16 rooms.
    const auto boxes = hh::bench::MakeHouse();
    // Built once outside the loop, so the timing covers the bake and not the making of triangles.
    const hh::NavGeometry geometry = hh::bench::HouseGeometry(boxes);
    int polygons = 0;
    for (auto _ : state) {
        const auto mesh = hh::NavMeshData::Bake(geometry, hh::NavBakeSettings{});
        // A bake that yields no mesh reports 0 polygons instead of dereferencing null.
        polygons = mesh ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    state.counters["triangles"] = geometry.TriangleCount();
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

// The whole scene-load step: gathering the colliders' triangles, baking, making the crowd.
void BM_BakeHouseFromColliders(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    engine.AddSystem<hh::PhysicsWorld>();
    auto& nav = engine.AddSystem<hh::NavMeshSystem>(hh::NavBakeSettings{});
    const auto boxes = hh::bench::MakeHouse();
    // One object per box, set up before timing starts; no frame is stepped between this and the
    // bake.
    for (const hh::bench::HouseBox& box : boxes) {
        hh::GameObject& object = engine.CreateObject("house part");
        object.transform.SetPosition(box.center);
        object.AddComponent<hh::BoxCollider>().size = box.size;
    }
    // Every pass bakes the same unchanged colliders again on the same system.
    for (auto _ : state) benchmark::DoNotOptimize(nav.BakeFromScene());
    state.counters["colliders"] = static_cast<double>(boxes.size());
    // Mesh() is dereferenced only once HasNavMesh() confirms there is one; otherwise the counter
    // shows 0.
    state.counters["polygons"] = nav.HasNavMesh() ? nav.Mesh()->PolygonCount() : 0;
}
BENCHMARK(BM_BakeHouseFromColliders)->Unit(benchmark::kMillisecond);

}  // namespace
