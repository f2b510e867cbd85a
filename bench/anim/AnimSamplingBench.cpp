// The animation phase's cost per character: 15-bone rigs, each with a state machine of two layers
// (a base layer that cross-fades between idle and walk, an upper-body layer at half weight) or a
// clip player with the same two layers. Reports µs per character, the mean over the measured
// frames and the worst frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using hh::AnimationClip;

// Parent path → bone name, 15 in all.
const std::vector<std::pair<std::string, std::string>> kBones = {
    {"", "Hips"},
    {"Hips", "Spine"},
    {"Hips/Spine", "Chest"},
    {"Hips/Spine/Chest", "Neck"},
    {"Hips/Spine/Chest/Neck", "Head"},
    {"Hips/Spine/Chest", "UpperArm.L"},
    {"Hips/Spine/Chest/UpperArm.L", "LowerArm.L"},
    {"Hips/Spine/Chest/UpperArm.L/LowerArm.L", "Hand.L"},
    {"Hips/Spine/Chest", "UpperArm.R"},
    {"Hips/Spine/Chest/UpperArm.R", "LowerArm.R"},
    {"Hips/Spine/Chest/UpperArm.R/LowerArm.R", "Hand.R"},
    {"Hips", "UpperLeg.L"},
    {"Hips/UpperLeg.L", "LowerLeg.L"},
    {"Hips", "UpperLeg.R"},
    {"Hips/UpperLeg.R", "LowerLeg.R"},
};

// Joins a row into the bone's path below the character's root, the form in which clip tracks are
// keyed. Hips has an empty parent, so it must come out as "Hips" with no leading slash.
std::string PathOf(const std::pair<std::string, std::string>& bone) {
    return bone.first.empty() ? bone.second : bone.first + "/" + bone.second;
}

// Every bone swings on five keys; the hips bob as well. `upperOnly` keeps to the chest and arms.
std::shared_ptr<const AnimationClip> Swing(const std::string& name, float amplitude, bool upperOnly) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->wrapMode = hh::WrapMode::Loop;
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        const std::string path = PathOf(kBones[b]);
        // A path spells out the bone's whole ancestry, so this test passes for the chest and
        // everything under it, neck and head included: 9 of the 15 bones. Hips, spine and legs get
        // no track at all in such a clip.
        if (upperOnly && path.find("Chest") == std::string::npos) continue;
        for (int k = 0; k <= 4; ++k) {
            const float t = 0.25f * static_cast<float>(k);
            // One full sine turn over the clip's second, so the keys at 0 and 1 agree and the loop
            // closes without a jump. With amplitude 30 the hips (b = 0) go 0, 30, 0, -30, 0
            // degrees; each later bone starts one radian further on, so the bones don't move in
            // step.
            const float angle = amplitude * std::sin(6.2831853f * t + static_cast<float>(b));
            clip->Track(path).rotation.Add(t, glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0)));
        }
    }
    // The heights alternate 0.9, 0.93, 0.9, 0.93, 0.9, ending where they began, so the bob loops
    // cleanly too.
    if (!upperOnly)
        for (int k = 0; k <= 4; ++k)
            clip->Track("Hips").position.Add(0.25f * static_cast<float>(k), {0.0f, 0.9f + 0.03f * static_cast<float>(k % 2), 0.0f});
    return clip;
}

// Built once per benchmark run and shared by every character in it, so the clips' keys exist once
// however many rigs there are.
struct Clips {
    std::shared_ptr<const AnimationClip> idle = Swing("idle", 3.0f, false);
    std::shared_ptr<const AnimationClip> walk = Swing("walk", 30.0f, false);
    std::shared_ptr<const AnimationClip> aim = Swing("aim", 10.0f, true);
};

// Relies on kBones listing each parent before its children: the parent is looked up by path under
// this root, and must already be attached there. The returned root is where the caller adds the
// animating component, so track paths start below it.
hh::GameObject& MakeRig(hh::Engine& engine, int index) {
    hh::GameObject& root = engine.CreateObject("Character " + std::to_string(index));
    for (const auto& bone : kBones) {
        hh::GameObject& object = engine.CreateObject(bone.second);
        hh::Transform* parent = bone.first.empty() ? &root.transform : root.transform.Find(bone.first);
        object.transform.SetParent(parent, false);
        object.transform.SetLocalPosition({0.0f, 0.2f, 0.0f});
    }
    return root;
}

// Both base transitions test the same bool with opposite conditions, so flipping "Walk" is all it
// takes to send a character to the other state, and setting it to its present value asks for no
// change.
std::shared_ptr<hh::AnimatorController> TwoLayerController(const Clips& clips) {
    using hh::ConditionMode;
    auto controller = std::make_shared<hh::AnimatorController>();
    controller->name = "bench";
    controller->parameters = {{"Walk", hh::ParameterType::Bool}};
    hh::AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    hh::AnimatorTransition toWalk{"Walk", {{"Walk", ConditionMode::If, 0.0f}}, std::nullopt, 0.3f, false};
    hh::AnimatorTransition toIdle{"Idle", {{"Walk", ConditionMode::IfNot, 0.0f}}, std::nullopt, 0.3f, false};
    base.states = {{"Idle", clips.idle, 1.0f, true, {toWalk}}, {"Walk", clips.walk, 1.0f, true, {toIdle}}};
    hh::AnimatorLayer upper;
    upper.name = "Upper";
    // The clip player benchmark blends its aim in at the same 0.5, which keeps the two comparable.
    upper.weight = 0.5f;
    upper.defaultState = "Aim";
    upper.states = {{"Aim", clips.aim, 1.0f, true, {}}};
    controller->layers = {base, upper};
    return controller;
}

// Times the frames; between frames, a tenth of the characters change their minds, so blends are
// always under way somewhere.
template <class Toggle>
void MeasureFrames(benchmark::State& state, hh::Engine& engine, int count, Toggle toggle) {
    double total = 0.0;
    double worst = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Toggling is kept out of the benchmark's own time; the counters leave it out as well,
        // since their clock runs only round Step.
        state.PauseTiming();
        toggle(frames);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        worst = std::max(worst, seconds);
        ++frames;
    }
    // Seconds per frame shared out over the characters: a mean frame of 0.002 s with 100 of them
    // gives 20 µs each. The worst figure is one single frame, so it isn't divided by the frame
    // count.
    state.counters["us_per_character_mean"] = total / static_cast<double>(frames) / count * 1e6;
    state.counters["us_per_character_worst"] = worst / count * 1e6;
}

void BM_SampleStateMachineCharacters(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    const Clips clips;
    const auto controller = TwoLayerController(clips);
    const auto count = static_cast<int>(state.range(0));
    std::vector<hh::Animator*> machines;
    for (int i = 0; i < count; ++i) {
        hh::Animator& machine = MakeRig(engine, i).AddComponent<hh::Animator>();
        machine.SetController(controller);
        machine.SetBool("Walk", i % 2 == 0);
        machines.push_back(&machine);
    }
    engine.Step();  // binding happens on the first frame, outside the measured ones
    MeasureFrames(state, engine, count, [&](std::int64_t frame) {
        // Each character has its turn every tenth frame, and frame / 10 grows by one between
        // turns, which flips the parity. Character 3 gets false at frame 3, true at frame 13,
        // false at frame 23. The first round repeats the values set at start-up, so the first
        // flips come at frame 10.
        for (int i = static_cast<int>(frame % 10); i < count; i += 10)
            machines[static_cast<std::size_t>(i)]->SetBool("Walk", ((frame / 10 + i) % 2) == 0);
    });
}
BENCHMARK(BM_SampleStateMachineCharacters)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SampleClipPlayerCharacters(benchmark::State& state) {
    hh::Log::SetEcho(false);
    hh::Engine engine;
    const Clips clips;
    const auto count = static_cast<int>(state.range(0));
    std::vector<hh::ClipPlayer*> players;
    for (int i = 0; i < count; ++i) {
        hh::ClipPlayer& player = MakeRig(engine, i).AddComponent<hh::ClipPlayer>();
        player.AddClip(clips.idle);
        player.AddClip(clips.walk);
        hh::ClipState& aim = player.AddClip(clips.aim);
        // Puts the aim on a layer apart from walk and idle, the counterpart of the state machine's
        // "Upper".
        aim.layer = 1;
        player.Play(i % 2 == 0 ? "walk" : "idle");
        player.Blend("aim", 0.5f, 0.0f);
        players.push_back(&player);
    }
    // Keeps first-frame work out of the mean and, above all, out of the worst frame.
    engine.Step();
    MeasureFrames(state, engine, count, [&](std::int64_t frame) {
        // Same schedule as for the state machines, so both benchmarks switch the same characters
        // on the same frames. The strings must match the names given to the clips in Clips.
        for (int i = static_cast<int>(frame % 10); i < count; i += 10)
            players[static_cast<std::size_t>(i)]->CrossFade(((frame / 10 + i) % 2) == 0 ? "walk" : "idle");
    });
}
BENCHMARK(BM_SampleClipPlayerCharacters)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
