// What the house's effects cost a drawn frame under Mesa at 1280×720: a room with eight particle
// systems of 500 particles each (dust, rain, sparks), and a frame in which a reflection probe takes
// its picture again (a lamp switched) against one in which it does not. Each measured frame waits
// for the GPU, so the time is the whole frame's. Besides the mean, each reports its worst frame.
// They run in hh_bench_render, which skips them all without a display.
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/RenderSystem.h"

namespace {

constexpr glm::ivec2 kFrameSize{1280, 720};

// A 10 × 10 m room with a glossy floor, a few boxes, a lamp and the eye at a player's height.
void BuildRoom(hh::Engine& engine) {
    hh::GameObject& eye = engine.CreateObject("Camera");
    eye.transform.SetPosition({0, 1.6f, -4.5f});
    eye.transform.SetEulerAngles({8, 0, 0});
    eye.AddComponent<hh::Camera>();

    hh::Material floor;
    floor.colour = {0.5f, 0.5f, 0.52f, 1};
    floor.specular = 0.8f;
    floor.smoothness = 0.9f;
    engine.CreateObject("Floor").AddComponent<hh::MeshRenderer>(hh::Mesh::Plane({10, 10}), floor);
    hh::Material wall;
    wall.colour = {0.45f, 0.4f, 0.35f, 1};
    for (int side = -1; side <= 1; side += 2) {
        hh::GameObject& w = engine.CreateObject("Wall");
        w.transform.SetPosition({side * 5.0f, 1.5f, 0});
        w.AddComponent<hh::MeshRenderer>(hh::Mesh::Box({0.2f, 3, 10}), wall);
    }
    hh::GameObject& back = engine.CreateObject("Back Wall");
    back.transform.SetPosition({0, 1.5f, 5});
    back.AddComponent<hh::MeshRenderer>(hh::Mesh::Box({10, 3, 0.2f}), wall);
    for (int i = 0; i < 6; ++i) {
        hh::GameObject& box = engine.CreateObject("Crate");
        box.transform.SetPosition({-3.5f + 1.4f * static_cast<float>(i), 0.4f, 2.5f});
        hh::Material wood;
        wood.colour = {0.4f, 0.28f, 0.16f, 1};
        box.AddComponent<hh::MeshRenderer>(hh::Mesh::Box(glm::vec3(0.8f)), wood);
    }
    hh::GameObject& lamp = engine.CreateObject("Lamp");
    lamp.transform.SetPosition({0, 2.7f, 0});
    hh::Light& light = lamp.AddComponent<hh::Light>();
    light.colour = {1.0f, 0.8f, 0.55f};
    light.intensity = 1.5f;
    light.range = 9.0f;
}

// The frames are measured one by one so that the worst can be told as well as the mean.
template <typename Before>
void MeasureFrames(benchmark::State& state, hh::Engine& engine, hh::RenderSystem& renderer, Before before) {
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        before();
        engine.Step();
        renderer.Finish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["draw_calls"] = renderer.LastFrameStats().drawCalls;
}

void BM_RoomWithParticleSystems(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    hh::RenderSystem& renderer = engine.AddSystem<hh::RenderSystem>(kFrameSize, hh::RenderOptions{4});
    renderer.settings.ambientColour = glm::vec3(0.06f);
    BuildRoom(engine);
    const int systems = static_cast<int>(state.range(0));
    const int perSystem = static_cast<int>(state.range(1));
    std::vector<hh::ParticleSystem*> effects;
    for (int i = 0; i < systems; ++i) {
        hh::GameObject& emitter = engine.CreateObject("Effect");
        emitter.transform.SetPosition({-3.5f + static_cast<float>(i), 0.5f + 0.2f * static_cast<float>(i % 3), 1.0f});
        emitter.transform.SetEulerAngles({-90, 0, 0});  // upwards
        hh::ParticleSystem& particles = emitter.AddComponent<hh::ParticleSystem>();
        particles.maxParticles = perSystem;
        particles.lifetime = {2.0f, 2.0f};
        particles.rate = static_cast<float>(perSystem) / 2.0f * 1.1f;  // always at its cap
        particles.speed = {0.3f, 0.9f};
        particles.startSize = {0.04f, 0.08f};
        particles.gravity = {0.0f, -0.1f, 0.0f};
        particles.blend = i % 2 == 0 ? hh::ParticleBlend::Additive : hh::ParticleBlend::Alpha;
        particles.startColour = {1.0f, 0.8f, 0.5f, 0.7f};
        effects.push_back(&particles);
    }
    engine.Step();
    for (hh::ParticleSystem* particles : effects) particles->Simulate(3.0f);
    engine.Step();  // uploads outside the measured frames
    renderer.Finish();
    MeasureFrames(state, engine, renderer, [] {});
    int alive = 0;
    for (const hh::ParticleSystem* particles : effects) alive += particles->ParticleCount();
    state.counters["particles"] = alive;
}

void BM_FrameWithProbeRerender(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    hh::RenderSystem& renderer = engine.AddSystem<hh::RenderSystem>(kFrameSize, hh::RenderOptions{4});
    renderer.settings.ambientColour = glm::vec3(0.06f);
    BuildRoom(engine);
    hh::GameObject& probeObject = engine.CreateObject("Room Probe");
    probeObject.transform.SetPosition({0, 1.4f, 0});
    hh::ReflectionProbe& probe = probeObject.AddComponent<hh::ReflectionProbe>();
    probe.range = 8.0f;
    engine.Step();
    engine.Step();  // the first picture is taken outside the measured frames
    renderer.Finish();
    const bool rerender = state.range(0) != 0;
    MeasureFrames(state, engine, renderer, [&] {
        if (rerender) probe.RenderProbe();
    });
    state.counters["probe_renders"] = probe.RenderCount();
}

}  // namespace

BENCHMARK(BM_RoomWithParticleSystems)
    ->ArgNames({"systems", "particles"})
    ->Args({0, 500})  // the room alone
    ->Args({8, 500})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_FrameWithProbeRerender)->ArgNames({"rerender"})->Args({0})->Args({1})->Unit(benchmark::kMillisecond)->UseManualTime();
