// The cost of a rendered frame under Mesa at 1280×720 as the scene grows: a room of boxes lit by
// eight coloured point lights, with fog. Each measured frame waits for the GPU to finish, so the
// time is the whole frame's, not just the submission. Without a display it skips.
#include <iostream>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

constexpr glm::ivec2 kFrameSize{1280, 720};

// Fills an empty engine with one camera, a floor, a square grid of boxes and a ring of lamps.
// There is no randomness, so runs with the same arguments draw the same room and their timings can
// be compared.
void BuildRoom(hh::Engine& engine, int boxes, int lights) {
    hh::GameObject& eye = engine.CreateObject("Camera");
    eye.transform.SetPosition({0, 8, -22});
    eye.transform.SetEulerAngles({18, 0, 0});
    eye.AddComponent<hh::Camera>();

    hh::Material floor;
    floor.colour = {0.4f, 0.35f, 0.3f, 1};
    engine.CreateObject("Floor").AddComponent<hh::MeshRenderer>(hh::Mesh::Plane({60, 60}), floor);

    // The side of the smallest square grid that holds the boxes: 50 give ceil(7.07) = 8, 200 give
    // 15 and 800 give 29. The last rows may be left partly empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    for (int i = 0; i < boxes; ++i) {
        hh::GameObject& box = engine.CreateObject("Box");
        // Centres the columns about the origin at a spacing of 1.6: with side 8, column 0 lands at
        // -6.4 and column 7 at 4.8. The row below uses integer division, i / side.
        const float x = (static_cast<float>(i % side) - side * 0.5f) * 1.6f;
        const float z = (static_cast<float>(i / side) - side * 0.5f) * 1.6f;
        box.transform.SetPosition({x, 0.5f, z});
        // Fixed but varied headings: boxes 1, 2 and 3 turn by 37, 74 and 21 degrees.
        box.transform.SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
        hh::Material material;
        // The divisors 6 and 4 let the top step reach 1.0. Red repeats after 7 boxes and blue
        // after 5, so a colour pair returns after 35.
        material.colour = {0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, 0.5f, 0.3f + 0.7f * static_cast<float>(i % 5) / 4.0f, 1};
        material.specular = 0.3f;
        box.AddComponent<hh::MeshRenderer>(hh::Mesh::Box(glm::vec3(1.0f)), material);
    }

    const glm::vec3 colours[] = {{1, 0.2f, 0.2f}, {0.2f, 1, 0.2f}, {0.2f, 0.2f, 1}, {1, 1, 0.3f},
                                 {0.3f, 1, 1}, {1, 0.3f, 1}, {1, 1, 1}, {1, 0.6f, 0.2f}};
    for (int i = 0; i < lights; ++i) {
        hh::GameObject& lamp = engine.CreateObject("Lamp");
        // Even steps round a circle: 8 lights stand 45 degrees apart. With no lights the loop
        // body, and so the division, is not reached.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(lights);
        lamp.transform.SetPosition({std::cos(angle) * side * 0.5f, 2.5f, std::sin(angle) * side * 0.5f});
        hh::Light& light = lamp.AddComponent<hh::Light>();
        light.colour = colours[i % 8];
        light.intensity = 2.0f;
        light.range = 12.0f;
    }
}

// Reads its arguments by position, boxes then lights then msaa, so ArgNames and the Args rows in
// main must keep that order.
void BM_FrameOfLitBoxes(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    hh::RenderSystem& renderer =
        engine.AddSystem<hh::RenderSystem>(kFrameSize, hh::RenderOptions{static_cast<int>(state.range(2))});
    renderer.settings.ambientColour = glm::vec3(0.08f);
    renderer.settings.fog = true;
    renderer.settings.fogColour = glm::vec3(0.05f);
    renderer.settings.fogDensity = 0.03f;
    BuildRoom(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine.Step();  // uploads the meshes outside the measured frames
    // Waits out the upload frame, whose GPU work would otherwise spill into the first measured
    // iteration.
    renderer.Finish();

    for (auto _ : state) {
        engine.Step();
        renderer.Finish();
    }
    // Describes the last frame; nothing in the loop changes the scene.
    const hh::RenderStats& stats = renderer.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    // A rate counter is divided by the elapsed time, so 120 iterations in 2 seconds report 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

bool CanRender() {
    hh::Log::SetEcho(false);
    try {
        hh::Window probe(hh::WindowConfig{.size = {64, 64}, .visible = false, .vsync = false});
        return true;
    } catch (const hh::WindowError& error) {
        std::cout << "hh_bench_render: skipped, no GL context (" << error.what() << ")\n";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Exits with success, so a machine without a GL context does not fail the run.
    if (!CanRender()) return 0;
    benchmark::RegisterBenchmark("BM_FrameOfLitBoxes", BM_FrameOfLitBoxes)
        ->ArgNames({"boxes", "lights", "msaa"})
        ->Args({50, 8, 4})
        ->Args({200, 8, 4})
        ->Args({800, 8, 4})
        ->Args({200, 8, 0})
        ->Args({200, 16, 4})  // more lights than a draw takes: each box picks its eight
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
