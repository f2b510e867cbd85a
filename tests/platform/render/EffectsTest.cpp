// Particle systems (the emitter's rules, then drawn) and reflection probes (a new picture only
// when asked for one).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ReflectionProbe.h"
#include "tests/platform/render/RenderFixture.h"

namespace hh::test {
namespace {

using ParticleSystemTest = EngineFixture;

ParticleSystem& Emitter(Engine& engine, const char* name = "Emitter") {
    ParticleSystem& particles = engine.CreateObject(name).AddComponent<ParticleSystem>();
    particles.rate = 0.0f;
    particles.lifetime = {1.0f, 1.0f};
    particles.speed = {0.0f, 0.0f};
    return particles;
}

TEST_F(ParticleSystemTest, TheRateLetsOutParticlesEvenlyUpToTheCapAndTheyDieOfAge) {
    ParticleSystem& dust = Emitter(*engine);
    dust.rate = 30.0f;
    dust.lifetime = {2.0f, 2.0f};
    dust.maxParticles = 1000;
    Frames(1);  // starts playing (play on awake)
    GameSeconds(1.0);
    EXPECT_NEAR(dust.ParticleCount(), 30, 1) << "30 a second";
    GameSeconds(2.0);
    EXPECT_NEAR(dust.ParticleCount(), 60, 1) << "each lives 2 s: the count levels off at rate x lifetime";

    dust.maxParticles = 20;
    dust.Clear();
    GameSeconds(2.0);
    EXPECT_EQ(dust.ParticleCount(), 20) << "never more than the cap";
}

TEST_F(ParticleSystemTest, BurstsComeAtTheirTimeInEachCycleAndAOneShotStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem& sparks = Emitter(*engine);
    sparks.playOnAwake = false;
    sparks.looping = false;
    sparks.duration = 1.0f;
    sparks.bursts = {{0.0f, 12}, {0.5f, 5}};
    sparks.lifetime = {0.8f, 0.8f};
    sparks.Play();
    EXPECT_EQ(sparks.ParticleCount(), 12) << "a burst at the start goes out with Play";
    sparks.Simulate(0.49f);
    EXPECT_EQ(sparks.ParticleCount(), 12);
    sparks.Simulate(0.02f);
    EXPECT_EQ(sparks.ParticleCount(), 17);
    sparks.Simulate(0.4f);  // 0.91 s: the first burst has died (0.8 s)
    EXPECT_EQ(sparks.ParticleCount(), 5);
    EXPECT_TRUE(sparks.IsPlaying());
    sparks.Simulate(0.5f);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_FALSE(sparks.IsPlaying()) << "the cycle is over and nothing is left";

    ParticleSystem& looping = Emitter(*engine, "Looping");
    looping.playOnAwake = false;
    looping.duration = 1.0f;
    looping.bursts = {{0.25f, 3}};
    looping.lifetime = {10.0f, 10.0f};
    looping.Play();
    for (int i = 0; i < 40; ++i) looping.Simulate(0.1f);
    EXPECT_EQ(looping.ParticleCount(), 12) << "one burst in each of four cycles";
}

TEST_F(ParticleSystemTest, StopLetsTheLivingFinishUnlessClearedAndNothingMovesAtTimeScaleZero) {
    ParticleSystem& rain = Emitter(*engine);
    rain.rate = 100.0f;
    Frames(1);
    GameSeconds(0.5);
    const int out = rain.ParticleCount();
    ASSERT_GT(out, 40);
    rain.Stop();
    EXPECT_FALSE(rain.IsPlaying());
    GameSeconds(0.7);  // each lives 1 s: the first fifth of a second's are gone
    EXPECT_GT(rain.ParticleCount(), 0) << "those already out live on";
    EXPECT_LT(rain.ParticleCount(), out - 10) << "and no more come";
    rain.Play();
    GameSeconds(0.2);
    Time::SetTimeScale(0.0f);
    const int held = rain.ParticleCount();
    Frames(30);
    EXPECT_EQ(rain.ParticleCount(), held);
    Time::SetTimeScale(1.0f);
    rain.Stop(true);
    EXPECT_EQ(rain.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SpeedGravityDragColourAndSizeFollowEachParticlesLife) {
    ParticleSystem& ember = Emitter(*engine);
    ember.playOnAwake = false;
    ember.shape = ParticleShape::Cone;
    ember.coneAngle = 0.0f;
    ember.radius = 0.0f;
    ember.speed = {2.0f, 2.0f};
    ember.lifetime = {4.0f, 4.0f};
    ember.gravity = {0.0f, -1.0f, 0.0f};
    ember.startSize = {0.2f, 0.2f};
    ember.endSizeScale = 0.5f;
    ember.startColour = {1.0f, 0.5f, 0.0f, 1.0f};
    ember.endColour = {0.0f, 0.5f, 1.0f, 0.0f};
    ember.gameObject().transform.SetEulerAngles({0, 90, 0});  // the emitter's forward is +X
    ember.Emit(1);
    for (int i = 0; i < 100; ++i) ember.Simulate(0.02f);  // 2 s
    ASSERT_EQ(ember.ParticleCount(), 1);
    const ParticleSystem::Particle& p = ember.Particles().front();
    EXPECT_NEAR(p.position.x, 4.0f, 1e-3f) << "2 m/s along the emitter's forward";
    EXPECT_NEAR(p.position.y, -2.0f, 0.03f) << "half g t squared";
    EXPECT_NEAR(p.position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(ember.SizeOf(p), 0.15f, 1e-3f) << "halfway from 0.2 to 0.1";
    const glm::vec4 colour = ember.ColourOf(p);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);

    ParticleSystem& slowed = Emitter(*engine, "Slowed");
    slowed.playOnAwake = false;
    slowed.coneAngle = 0.0f;
    slowed.radius = 0.0f;
    slowed.speed = {2.0f, 2.0f};
    slowed.lifetime = {4.0f, 4.0f};
    slowed.drag = 1.0f;
    slowed.Emit(1);
    for (int i = 0; i < 100; ++i) slowed.Simulate(0.02f);
    EXPECT_LT(glm::length(slowed.Particles().front().velocity), 0.3f) << "drag brings it nearly to rest";
    EXPECT_LT(slowed.Particles().front().position.z, 2.0f);
}

class EffectsDrawTest : public RenderFixture {};

// The particles of a system, drawn white and additive over black: the middle of the frame lights
// up, in one draw for the whole system.
TEST_F(EffectsDrawTest, ASystemsParticlesAreDrawnInOneBatchAndStopDrawingWhenCleared) {
    Darkness();
    AddCamera(*engine, {0, 0, -3}, glm::vec3(0.0f), {0, 0, 0, 1});
    ParticleSystem& glow = Emitter(*engine);
    glow.playOnAwake = false;
    glow.shape = ParticleShape::Box;
    glow.boxSize = {0.6f, 0.6f, 0.0f};
    glow.lifetime = {100.0f, 100.0f};
    glow.startSize = {0.2f, 0.2f};
    glow.startColour = {1, 1, 1, 1};
    glow.endColour = {1, 1, 1, 1};
    glow.blend = ParticleBlend::Additive;
    glow.Emit(300);
    Frames(1);
    const int drawsWith = renderer->LastFrameStats().drawCalls;
    const FrameCapture lit = Render();
    EXPECT_GT(Brightness(lit.At(kWidth / 2, kHeight / 2)), 200) << ToString(lit.At(kWidth / 2, kHeight / 2));
    EXPECT_EQ(Brightness(lit.At(4, 4)), 0) << "the corner is beyond the particles";
    EXPECT_EQ(renderer->LastFrameStats().particles, 300);
    glow.Clear();
    const FrameCapture dark = Render();
    EXPECT_EQ(Brightness(dark.At(kWidth / 2, kHeight / 2)), 0);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, drawsWith - 1) << "one draw call for the 300";
}

// A lamp switched: the glossy floor shows the old light until its probe takes a new picture.
TEST_F(EffectsDrawTest, AGlossySurfaceReflectsWhatItsProbeSawUntilTheProbeRendersAgain) {
    Darkness();
    AddCamera(*engine, {0, 0, -2}, glm::vec3(0.0f), {0, 0, 0, 1});
    // A mirror-like panel facing the camera, unlit itself (black), so all it shows is reflection.
    MeshRenderer& panel = AddBox(*engine, {0, 0, 0}, {0, 0, 0}, {3, 3, 0.05f});
    panel.material.specular = 1.0f;
    panel.material.smoothness = 1.0f;
    // Behind the camera, a glowing wall the panel reflects: the lamp.
    MeshRenderer& lamp = AddBox(*engine, {0, 0, -6}, {0, 0, 0}, {20, 20, 0.1f});
    lamp.material.emission = {1, 0, 0};
    GameObject& probeObject = engine->CreateObject("Probe");
    probeObject.transform.SetPosition({0, 0, -1});
    ReflectionProbe& probe = probeObject.AddComponent<ReflectionProbe>();
    probe.range = 10.0f;

    const glm::ivec3 red = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_GT(red.r, 60) << ToString(red);
    EXPECT_LT(red.g, 20) << ToString(red);
    EXPECT_EQ(probe.RenderCount(), 1);

    lamp.material.emission = {0, 1, 0};
    const glm::ivec3 stale = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(stale, red) << "no new picture without a request";
    EXPECT_EQ(probe.RenderCount(), 1);

    probe.RenderProbe();
    const glm::ivec3 green = Render().At(kWidth / 2, kHeight / 2);
    EXPECT_GT(green.g, 60) << ToString(green);
    EXPECT_LT(green.r, 20) << ToString(green);
    EXPECT_EQ(probe.RenderCount(), 2);
    EXPECT_EQ(renderer->LastFrameStats().probeRenders, 1) << "taken in the frame after the request";
    Render();
    EXPECT_EQ(renderer->LastFrameStats().probeRenders, 0) << "and only once";
}

// Rain: a streaking particle is drawn long, back along its travel, and no wider than its size.
TEST_F(EffectsDrawTest, AStreakingParticleIsDrawnBackAlongItsTravel) {
    Darkness();
    AddCamera(*engine, {0, 0, -3}, glm::vec3(0.0f), {0, 0, 0, 1});
    ParticleSystem& drop = Emitter(*engine);
    drop.playOnAwake = false;
    drop.coneAngle = 0.0f;
    drop.radius = 0.0f;
    drop.speed = {4.0f, 4.0f};
    drop.lifetime = {100.0f, 100.0f};
    drop.startSize = {0.1f, 0.1f};
    drop.startColour = {1, 1, 1, 1};
    drop.endColour = {1, 1, 1, 1};
    drop.blend = ParticleBlend::Additive;
    drop.streak = 0.25f;  // 1 m long at 4 m/s
    drop.gameObject().transform.SetEulerAngles({0, 90, 0});  // heading +X, across the view
    drop.Emit(1);
    drop.Simulate(1e-4f);
    const FrameCapture frame = Render();
    const int middleY = kHeight / 2;
    // The head is at the centre; 1 m back (-X) at 3 m is about a fifth of the frame's width, so
    // the streak's middle is a tenth of it to the left. It is brightest there, fading to its ends.
    const int middle = kWidth / 2 - kWidth / 20;
    EXPECT_GT(Brightness(frame.At(middle, middleY)), 120) << "the middle of the streak, behind the head";
    EXPECT_GT(Brightness(frame.At(kWidth / 2 - 2, middleY)), 10) << "near the head";
    EXPECT_GT(Brightness(frame.At(kWidth / 2 - kWidth / 12, middleY)), 10) << "towards the tail";
    EXPECT_EQ(Brightness(frame.At(kWidth / 2 + kWidth / 10, middleY)), 0) << "nothing ahead of it";
    EXPECT_EQ(Brightness(frame.At(middle, middleY + kHeight / 8)), 0) << "no wider than the drop";
}

}  // namespace
}  // namespace hh::test
