// The small behaviours of the view: the follow-rotate camera, the billboard, the spinners, the
// arrow's bob, the laser's scroll, the effect switcher, the frame-rate read-out and the formation
// panel's host.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/camera/ArrowMomentScript.h"
#include "game/camera/CameraFollowRotate.h"
#include "game/camera/FaceCamera.h"
#include "game/camera/GUIController.h"
#include "game/camera/MoveLaser.h"
#include "game/camera/ParticlesPlayback.h"
#include "game/camera/Rotate.h"
#include "game/camera/ShowFps.h"
#include "game/camera/WeaponRotation.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

using PresentationTest = EngineFixture;

// Measures the distance between the two points, so the tolerance bounds the whole error and not
// that of each axis. The actual vector is printed on failure.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Where the object's forward axis points.
glm::vec3 Facing(const Transform& t) { return t.Forward(); }

// Turned 90 degrees to the right, the target's backward axis is -X, so in its own axes the offset
// (0, 2, -4) becomes (-4, 2, 0) and the camera stands at (6, 2, 0). In the world's axes the offset
// is unchanged, which gives (10, 2, -4).
TEST_F(PresentationTest, TheFollowCameraKeepsItsOffsetInTheTargetsAxesOrInTheWorlds) {
    struct Case {
        const char* what;
        Space space;
        bool lookAt;
        glm::vec3 position;  // after the target turned 90 degrees to the right and moved to (10, 0, 0)
        // When looking at the target, this is the direction from camera to target: (10, 0, 0) -
        // (6, 2, 0) = (4, -2, 0), normalised. Otherwise it is the target's own forward axis,
        // whichever space the offset uses.
        glm::vec3 facing;
    };
    // Offset 4 m behind and 2 m up. The target faces +X once turned.
    for (const Case c : {Case{"self, looking at", Space::Self, true, {6, 2, 0}, glm::normalize(glm::vec3(4, -2, 0))},
                         Case{"world, looking at", Space::World, true, {10, 2, -4}, glm::normalize(glm::vec3(0, -2, 4))},
                         Case{"self, turned as the target", Space::Self, false, {6, 2, 0}, {1, 0, 0}},
                         Case{"world, turned as the target", Space::World, false, {10, 2, -4}, {1, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        GameObject& character = engine->CreateObject("Character");
        GameObject& eye = engine->CreateObject("Follow Camera");
        auto& follow = eye.AddComponent<CameraFollowRotate>();
        follow.target = character.transform;
        follow.offsetPosition = {0, 2, -4};
        follow.offsetPositionSpace = c.space;
        follow.lookAt = c.lookAt;
        // The target is still unturned at the origin, where its axes match the world's.
        Frames(1);
        ExpectNear(eye.transform.Position(), {0, 2, -4}, 1e-4f, "before the turn, both spaces agree");

        character.transform.SetPosition({10, 0, 0});
        character.transform.SetEulerAngles({0, 90, 0});
        Frames(1);
        ExpectNear(eye.transform.Position(), c.position, 1e-3f, "after the turn");
        ExpectNear(Facing(eye.transform), c.facing, 1e-3f, "facing");
        // Both objects go before the next case, so that no earlier camera is left running. The
        // frame lets the destruction take effect.
        Destroy(character);
        Destroy(eye);
        Frames(1);
    }
}

TEST_F(PresentationTest, TheFollowCameraRefreshesAfterEveryUpdateOfTheFrame) {
    // A mover that runs its update after the camera's was added still gets followed in that frame.
    struct Mover : Component {
        // Moves one unit a frame, so a camera that read the target too early would trail by a
        // whole unit, far beyond the tolerance of 1e-4.
        void Update() override { transform().Translate({0, 0, 1}, Space::World); }
    };
    // The camera is created before the mover. In the reverse order the test could pass even if the
    // camera followed during its ordinary update.
    GameObject& eye = engine->CreateObject("Follow Camera");
    auto& follow = eye.AddComponent<CameraFollowRotate>();
    GameObject& character = engine->CreateObject("Character");
    character.AddComponent<Mover>();
    follow.target = character.transform;
    follow.offsetPosition = {0, 1, -2};
    Frames(3);
    ExpectNear(eye.transform.Position(), character.transform.Position() + glm::vec3(0, 1, -2), 1e-4f,
               "where the target ended the frame");
}

TEST_F(PresentationTest, WithoutATargetTheFollowCameraWarnsEveryFrameAndStays) {
    GameObject& eye = engine->CreateObject("Follow Camera");
    eye.transform.SetPosition({1, 2, 3});
    eye.AddComponent<CameraFollowRotate>();
    Frames(5);
    // Five frames give five warnings: the message is not limited to the first time.
    EXPECT_EQ(log.Count("Missing target ref !"), 5);
    ExpectNear(eye.transform.Position(), {1, 2, 3}, 1e-6f, "unmoved");
}

TEST_F(PresentationTest, TheBillboardFacesItsTarget) {
    GameObject& eye = engine->CreateObject("Eye");
    eye.transform.SetPosition({0, 0, 5});
    GameObject& sign = engine->CreateObject("Sign");
    sign.AddComponent<FaceCamera>().target = eye.transform;
    Frames(1);
    ExpectNear(Facing(sign.transform), {0, 0, 1}, 1e-4f, "towards the eye");
    // The sign stays at the origin and must turn again by itself, so its aim cannot have been
    // taken just once.
    eye.transform.SetPosition({-3, 0, 0});
    Frames(1);
    ExpectNear(Facing(sign.transform), {-1, 0, 0}, 1e-4f, "after it moved");
}

TEST_F(PresentationTest, SpinnersTurnByTheirRatesInGameTimeAndStandWhilePaused) {
    GameObject& key = engine->CreateObject("Key Model");
    auto& spin = key.AddComponent<rotate>();
    // Sets the three rates explicitly, because a rate left alone keeps its default of 10 and would
    // tilt the key.
    spin.speedX = 0.0f;
    spin.speedY = 90.0f;
    spin.speedZ = 0.0f;
    GameObject& gun = engine->CreateObject("Shop Gun");
    gun.AddComponent<WeaponRotation>();
    GameObject& spinner = engine->CreateObject("Default Spinner");
    spinner.AddComponent<rotate>();  // 10 degrees a second about each axis

    GameSeconds(1.0);
    EXPECT_NEAR(key.transform.LocalEulerAngles().y, 90.0f, 0.5f) << "90 degrees a second, by physics steps";
    // The angle of a quaternion says how far it turned but not which way, so the direction is
    // checked separately through the forward axis.
    EXPECT_NEAR(glm::degrees(glm::angle(gun.transform.LocalRotation())), 15.0f, 0.5f);
    EXPECT_LT(gun.transform.Forward().x, 0.0f) << "the weapon turns to the left (-15 degrees a second)";
    // Equal small turns about three perpendicular axes add up like a vector: 10 times the square
    // root of 3 is 17.3. The sum is not exact for turns made one after another, hence the wider
    // tolerance.
    EXPECT_NEAR(glm::degrees(glm::angle(spinner.transform.LocalRotation())), 17.3f, 0.6f)
        << "10 degrees about each of the three axes: about 17.3 in all";

    Time::SetTimeScale(0.0f);
    const glm::quat keyHeld = key.transform.LocalRotation();
    const glm::quat gunHeld = gun.transform.LocalRotation();
    Frames(60);
    // Compared exactly and not within a tolerance, as a paused spinner may not turn at all in
    // these 60 frames.
    EXPECT_EQ(key.transform.LocalRotation(), keyHeld);
    EXPECT_EQ(gun.transform.LocalRotation(), gunHeld);
    // The scale is set through a static call and not on an object of this test, so it is put back.
    Time::SetTimeScale(1.0f);
}

TEST_F(PresentationTest, TheArrowBobsOneUnitAboveItsStartWhateverItsLimitsWereSetTo) {
    GameObject& arrow = engine->CreateObject("Arrow");
    arrow.transform.SetPosition({2, 5, -1});
    auto& bob = arrow.AddComponent<ArrowMomentScript>();
    // Limits far from the real range of 5 to 6: if they had any effect, the heights below would be
    // wildly off.
    bob.min = -40.0f;
    bob.max = 80.0f;
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        lowest = std::min(lowest, arrow.transform.Position().y);
        highest = std::max(highest, arrow.transform.Position().y);
        // Up 1 unit in half a second of game time, down in the next half.
        const float t = 2.0f * Time::GameTime();
        // A triangle wave with a period of one second. At 0.75 s, t is 1.5 and so is the phase,
        // which gives 2 - 1.5 = 0.5 and a height of 5.5.
        const float phase = std::fmod(t, 2.0f);
        EXPECT_NEAR(arrow.transform.Position().y, 5.0f + (phase <= 1.0f ? phase : 2.0f - phase), 1e-3f);
    }
    // The arrow moves 2 / 60 = 0.033 a frame, so the sampled extremes can miss the true ones by up
    // to about that much.
    EXPECT_NEAR(lowest, 5.0f, 0.04f);
    EXPECT_NEAR(highest, 6.0f, 0.04f);
    EXPECT_FLOAT_EQ(arrow.transform.Position().x, 2.0f);
    EXPECT_FLOAT_EQ(arrow.transform.Position().z, -1.0f);
}

TEST_F(PresentationTest, TheLaserScrollsItsTextureHalfAWidthPerSecondOfGameTime) {
    GameObject& beam = engine->CreateObject("Laser");
    auto& renderer = beam.AddComponent<MeshRenderer>(Mesh::Box({0.02f, 0.02f, 3}), Material{});
    beam.AddComponent<MoveLaser>();
    GameSeconds(2.0);
    // Half a width a second for 2 s gives 1.0, and the offset is not wrapped back to 0 there. The
    // tolerance is slightly more than one frame's scroll of 0.0083.
    EXPECT_NEAR(renderer.material.textureOffset.x, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(renderer.material.textureOffset.y, 0.0f);
}

class ParticlesPlaybackTest : public EngineFixture {
protected:
    ParticlesPlaybackTest() : input(engine->AddSystem<InputSystem>()) {
        for (int i = 0; i < 5; ++i) {
            GameObject& object = engine->CreateObject("Effect " + std::to_string(i + 1));
            effects[i] = &object.AddComponent<ParticleSystem>();
            // Nothing may start by itself, so that an effect found playing was started by a key.
            effects[i]->playOnAwake = false;
        }
        auto& playback = engine->CreateObject("Playback").AddComponent<ParticlesPlayback>();
        playback.particle1 = *effects[0];
        playback.particle2 = *effects[1];
        playback.particle3 = *effects[2];
        playback.particle4 = *effects[3];
        playback.particle5 = *effects[4];
        this->playback = &playback;
    }

    // Gives the tap three frames to take effect before the caller checks anything.
    void Tap(Key key) {
        input.TapKey(key);
        Frames(3);
    }

    InputSystem& input;
    // Plain pointers: the effects are components of the engine's objects and are not owned here.
    // The index is the key's number less one.
    ParticleSystem* effects[5] = {};
    ParticlesPlayback* playback = nullptr;
};

TEST_F(ParticlesPlaybackTest, KeysOneToFiveSwitchTheEffectAndEveryOtherKeyIsIgnored) {
    Frames(1);
    EXPECT_EQ(playback->Current(), effects[0]) << "the first effect is current from the start";
    for (Key ignored : {Key::E, Key::Space, Key::Escape, Key::F, Key::Return}) Tap(ignored);
    // Being current does not mean playing: the first effect is selected but stays silent until its
    // key is pressed.
    for (ParticleSystem* effect : effects) EXPECT_FALSE(effect->IsPlaying());

    const Key keys[5] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5};
    // The order ends with index 1, which the check after the Tab key expects to find still
    // playing.
    for (int i : {2, 4, 0, 3, 1}) {
        SCOPED_TRACE(i + 1);
        Tap(keys[i]);
        EXPECT_EQ(playback->Current(), effects[i]);
        // Exactly one effect may play, so choosing a new one has to stop the one before it.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(effects[j]->IsPlaying(), j == i);
    }
    Tap(Key::Tab);
    EXPECT_EQ(playback->Current(), effects[1]);
    EXPECT_TRUE(effects[1]->IsPlaying());
}

TEST_F(ParticlesPlaybackTest, PressingTheKeyOfThePlayingEffectRestartsItsCycle) {
    // With no steady rate and a lifetime of 10 s, the particle count changes only through the
    // burst of four at the start of a cycle.
    for (ParticleSystem* effect : effects) {
        effect->looping = false;
        effect->duration = 1.0f;
        effect->rate = 0.0f;
        effect->bursts = {ParticleBurst{0.0f, 4}};
        effect->lifetime = {10.0f, 10.0f};
    }
    Tap(Key::Alpha3);
    EXPECT_EQ(effects[2]->ParticleCount(), 4);
    // Three frames have passed, or 0.05 s of a cycle of 1 s, so the effect is still playing when
    // its key comes again. The count of 8 shows that the restart keeps the particles already
    // there.
    Tap(Key::Alpha3);
    EXPECT_EQ(effects[2]->ParticleCount(), 8) << "the burst at the cycle's start comes again";
    EXPECT_TRUE(effects[2]->IsPlaying());
}

class ShowFpsTest : public EngineFixture {
protected:
    ShowFps& Readout() { return engine->CreateObject("FPS").AddComponent<ShowFps>(); }
};

TEST_F(ShowFpsTest, EmptyForTheFirstQuarterSecondThenMillisecondsAndRate) {
    ShowFps& fps = Readout();
    Frames(1);  // its first frame: the interval starts
    // 14 frames after the first make 0.233 s, just short of the quarter second; the three that
    // follow bring it to 0.283 s.
    Frames(14);
    EXPECT_EQ(fps.Text(), "") << "a quarter second has not passed yet";
    Frames(3);
    EXPECT_NE(fps.Text(), "") << "the first interval is over";
    // The first interval also counts the frame it began in; from the second on, the rate is exact.
    Frames(16);
    // One frame at 60 a second lasts 1000 / 60 = 16.6667 ms.
    EXPECT_EQ(fps.Text(), "16.6667 ms\n60 fps");
}

TEST_F(ShowFpsTest, ItGoesOnMeasuringWhileTheGameIsPaused) {
    ShowFps& fps = Readout();
    Time::SetTimeScale(0.0f);
    // 40 frames are 0.67 s of real time, enough for a second interval to finish. With game time at
    // a standstill, the read-out must measure unscaled time.
    Frames(40);
    EXPECT_EQ(fps.Text(), "16.6667 ms\n60 fps");
    Time::SetTimeScale(1.0f);
}

TEST_F(ShowFpsTest, TheFormatsKeepOneWholeDigitAndDropTrailingZeros) {
    struct Case {
        float value;
        const char* ms;    // "0.####"
        const char* rate;  // "0.#"
    };
    // 0.25 lies exactly between two rates and goes up to 0.3, where rounding to even would give
    // 0.2. 0.00004 vanishes at four decimals but keeps its whole digit, and the largest value is
    // written out without an exponent.
    for (const Case c : {Case{16.666666f, "16.6667", "16.7"}, Case{60.0f, "60", "60"}, Case{0.25f, "0.25", "0.3"},
                         Case{0.00004f, "0", "0"}, Case{33.33333f, "33.3333", "33.3"}, Case{120.04f, "120.04", "120"},
                         Case{100000000.0f, "100000000", "100000000"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ShowFps::FormatMilliseconds(c.value), c.ms);
        EXPECT_EQ(ShowFps::FormatRate(c.value), c.rate);
    }
}

TEST_F(PresentationTest, TheFormationHostOffersNineFormationsStartingWithTheFirst) {
    auto& host = engine->CreateObject("Formations").AddComponent<GUIController>();
    // Chosen before the first frame, so that the return to 0 shows that initialisation really sets
    // the selection.
    host.Panel().Select(5);
    Frames(1);
    EXPECT_EQ(host.Panel().FormationCount(), 9);
    EXPECT_EQ(host.Panel().Current(), 0) << "initialised before the first frame";
    host.Panel().Select(8);
    EXPECT_EQ(host.Panel().Current(), 8);
    // Indices run from 0 to 8. One beyond the end is ignored and leaves the current choice as it
    // was.
    host.Panel().Select(9);
    EXPECT_EQ(host.Panel().Current(), 8) << "there is no tenth";
}

}  // namespace
}  // namespace hh::test
