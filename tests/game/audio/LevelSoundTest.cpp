/*
 * Runs the level's wind, rain and creaks, the player's footsteps and breath, and the heartbeat
 * frame by frame in an engine, and checks what plays and when. The soundscape tests inspect child
 * audio sources and one-shot objects in the scene. The footstep and heartbeat tests subscribe to
 * component events and record them with their game time. Expected times follow from stride over
 * speed or from beats a minute, with a slack of up to two frames at 60 frames a second, because an
 * event can only fall on a frame.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/LevelSoundscape.h"
#include "game/audio/PlayerSounds.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

// Looks at direct children only and stops at the first one with the name. The result is null when
// no child matches, so callers assert on it before use.
AudioSource* ChildSource(GameObject& owner, const std::string& name) {
    for (Transform* child : owner.transform.Children())
        if (child->gameObject().name == name) return child->gameObject().GetComponent<AudioSource>();
    return nullptr;
}

class LevelSoundscapeTest : public GameFixture {
protected:
    // Adds another soundscape with each call, so a test calls it once and keeps the reference. The
    // listener is set before any frame runs.
    LevelSoundscape& Soundscape() {
        auto& soundscape = engine->CreateObject("Soundscape").AddComponent<LevelSoundscape>();
        soundscape.listener = listener.transform;
        return soundscape;
    }
    // The base fixture is constructed before this member, so the engine already exists here.
    GameObject& listener = engine->CreateObject("Player");
};

TEST_F(LevelSoundscapeTest, TheMenuMusicStopsAndTheWindLoopsFromTheFirstFrame) {
    SoundManager& sounds = *SoundManager::Instance();
    // The music has to be playing before the soundscape is made; otherwise the silence checked
    // below would prove nothing.
    sounds.PlayBackgroundMusic(AudioClip::LoadAsset("MainMenuClip"));
    ASSERT_TRUE(sounds._BGAudioSource->IsPlaying());

    LevelSoundscape& soundscape = Soundscape();
    Frames(2);
    EXPECT_FALSE(sounds._BGAudioSource->IsPlaying()) << "the menu's music carried on into the level";
    AudioSource* wind = ChildSource(soundscape.gameObject(), "Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_TRUE(wind->IsClipPlaying());
    EXPECT_TRUE(wind->Loop());
    ASSERT_NE(wind->Clip(), nullptr);
    EXPECT_EQ(wind->Clip()->Name(), AudioClip::LoadAsset("houseWind")->Name());
    AudioSource* rain = ChildSource(soundscape.gameObject(), "Rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(rain->IsClipPlaying()) << "no lightning, no rain";

    GameSeconds(30.0);
    EXPECT_TRUE(wind->IsClipPlaying()) << "the bed loops for the whole level";
}

TEST_F(LevelSoundscapeTest, RainFallsWhileTheLightningObjectIsActive) {
    GameObject& lightning = engine->CreateObject("Lightning");
    LevelSoundscape& soundscape = Soundscape();
    Frames(2);
    EXPECT_TRUE(soundscape.Raining()) << "found by its name";
    AudioSource* rain = ChildSource(soundscape.gameObject(), "Rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->IsClipPlaying());

    // A single frame is enough in either direction, so the lightning's state has to be followed
    // while the level runs and not just read once at the start.
    lightning.SetActive(false);
    Frames(1);
    EXPECT_FALSE(rain->IsClipPlaying());
    lightning.SetActive(true);
    Frames(1);
    EXPECT_TRUE(rain->IsClipPlaying());
}

TEST_F(LevelSoundscapeTest, TheEffectsSwitchSilencesTheHouseAndBringsItBack) {
    LevelSoundscape& soundscape = Soundscape();
    Frames(2);
    AudioSource* wind = ChildSource(soundscape.gameObject(), "Wind");
    ASSERT_NE(wind, nullptr);
    // The wind source belongs to the soundscape and not to the manager, so the switch must reach
    // beyond the manager's own effects source.
    SoundManager::Instance()->SetEffectsEnabled(false);
    Frames(1);
    EXPECT_FALSE(wind->IsClipPlaying());
    SoundManager::Instance()->SetEffectsEnabled(true);
    Frames(1);
    EXPECT_TRUE(wind->IsClipPlaying());
}

// Creaks come 6 to 15 s of game time apart, 3 to 7 m from the listener, and never while paused.
TEST_F(LevelSoundscapeTest, CreaksComeEverySixToFifteenSecondsAroundTheListenerInGameTime) {
    // Off the origin, so that a creak placed around the world's centre instead of the listener
    // would miss the range. The 4 and -2 return in the distance below, which ignores height.
    listener.transform.SetPosition({4.0f, 1.0f, -2.0f});
    LevelSoundscape& soundscape = Soundscape();
    Frames(1);
    std::vector<double> creaks;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        const float before = soundscape.NextCreakIn();
        Frames(1);
        // The countdown falls from frame to frame; a rise means that a creak has just come and a
        // new wait was drawn.
        if (soundscape.NextCreakIn() <= before) continue;
        creaks.push_back(Now());
        int placed = 0;
        for (GameObject* object : engine->ActiveScene().Objects()) {
            // An earlier creak may still be in the scene. It is held to the same range, which
            // still applies because the listener stands still, and it is why at least one is asked
            // for and not exactly one.
            if (object->name != "One shot audio" || object->IsMarkedForDestroy()) continue;
            const glm::vec3 at = object->transform.Position();
            const float distance = std::hypot(at.x - 4.0f, at.z + 2.0f);
            EXPECT_GE(distance, 3.0f - 1e-3f);
            EXPECT_LE(distance, 7.0f + 1e-3f);
            ++placed;
        }
        EXPECT_GE(placed, 1) << "a creak at " << Now() << " s was not placed";
    }
    // The loop covers 120 s: waits of 15 s throughout give 120 / 15 = 8 creaks, waits of 6 s give
    // 120 / 6 = 20.
    ASSERT_GE(creaks.size(), 8u);
    ASSERT_LE(creaks.size(), 20u);
    for (std::size_t i = 1; i < creaks.size(); ++i) {
        EXPECT_GE(creaks[i] - creaks[i - 1], 6.0 - 1.0 / 30);
        EXPECT_LE(creaks[i] - creaks[i - 1], 15.0 + 1.0 / 30);
    }

    engine->SetTimeScale(0.0);
    const float held = soundscape.NextCreakIn();
    // 1200 frames would be 20 s of running game, longer than the longest wait of 15 s, so a
    // countdown that ignored the pause would show.
    Frames(20 * 60);
    EXPECT_FLOAT_EQ(soundscape.NextCreakIn(), held) << "a paused level creaked";
}

// The player's feet, moved by the test at a steady speed across a wooden and a tiled floor.
class PlayerSoundsTest : public GameFixture {
protected:
    PlayerSoundsTest() {
        movement.SetEnabled(false);  // the test moves the player and sets its stance itself
        // Two rectangles that meet at x = 5, so the player's x alone decides which surface is
        // expected.
        sounds.floors = {{{-50.0f, -5.0f}, {5.0f, 5.0f}, FloorSurface::Wood},
                         {{5.0f, -5.0f}, {50.0f, 5.0f}, FloorSurface::Tile}};
        sounds.onStep.AddListener([this](FloorSurface surface, float volume) {
            steps.push_back({Now(), player.transform.Position().x, surface, volume});
        });
        sounds.onBreath.AddListener([this] { breaths.push_back(Now()); });
        Frames(1);
    }
    // Advances along +x in steps of one frame: 3 m/s is 0.05 m a frame. The 1e-9 keeps a rounding
    // error in the clock from adding a frame. A speed of 0 simply lets the time pass.
    void Move(float speed, double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            player.transform.SetPosition(player.transform.Position() + glm::vec3(speed / 60.0f, 0.0f, 0.0f));
            Frames(1);
        }
    }
    struct Heard {
        double time;
        float x;
        FloorSurface surface;
        float volume;
    };
    // Must stay above the two components, whose initialisers use it.
    GameObject& player = engine->CreateObject("Player");
    PlayerMovement& movement = player.AddComponent<PlayerMovement>();
    PlayerSounds& sounds = player.AddComponent<PlayerSounds>();
    std::vector<Heard> steps;
    std::vector<double> breaths;
};

TEST_F(PlayerSoundsTest, AWalkStepsEveryStrideInTheSoundOfTheFloorUnderfoot) {
    // Starting at -4 puts the edge at x = 5 halfway along the 18 m. The frame that follows takes
    // in the jump from the origin before the walk begins.
    player.transform.SetPosition({-4.0f, 1.0f, 0.0f});
    Frames(1);
    Move(3.0f, 6.0);  // 18 m: 9 on boards, 9 on tiles
    // 18 m / 1.75 m is 10.3 strides, which leaves room for one more or less.
    ASSERT_GE(steps.size(), 9u);
    ASSERT_LE(steps.size(), 11u);
    // A whole stride takes 0.583 s at this speed, so the limit of 0.4 s shows that the first step
    // does not wait for one.
    EXPECT_LT(steps.front().time - (Now() - 6.0), 0.4) << "the first step comes soon after setting off";
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i].time - steps[i - 1].time, 0.583, 1.0 / 30) << "a walk at 3 m/s strides 1.75 m";
    for (const Heard& step : steps) {
        EXPECT_EQ(step.surface, step.x < 5.0f ? FloorSurface::Wood : FloorSurface::Tile) << "at x = " << step.x;
        EXPECT_FLOAT_EQ(step.volume, 0.6f);
    }

    const std::size_t walked = steps.size();
    Frames(120);
    EXPECT_EQ(steps.size(), walked) << "standing still makes no steps";
}

TEST_F(PlayerSoundsTest, RunningStepsFasterAndLouderCrouchingSlowerAndSofter) {
    movement.sprintActive = true;
    Move(6.0f, 5.0);
    ASSERT_GE(steps.size(), 3u);
    // 2.5 m / 6 m/s = 0.417 s. The last two steps are compared because the first one comes early.
    EXPECT_NEAR(steps.back().time - steps[steps.size() - 2].time, 0.417, 1.0 / 30) << "a sprint strides 2.5 m";
    EXPECT_FLOAT_EQ(steps.back().volume, 0.9f);

    movement.sprintActive = false;
    movement.crouched = true;
    // Drops the sprint's steps, so that the last two are both crouched ones: 1.375 m / 1.5 m/s =
    // 0.917 s.
    steps.clear();
    Move(1.5f, 4.0);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NEAR(steps.back().time - steps[steps.size() - 2].time, 0.917, 1.0 / 30) << "a crouch strides 1.375 m";
    EXPECT_FLOAT_EQ(steps.back().volume, 0.3f);
}

TEST_F(PlayerSoundsTest, ARunOfTwoSecondsOrMoreEndsInABreathAShorterOneDoesNot) {
    movement.sprintActive = true;
    Move(6.0f, 1.5);
    movement.sprintActive = false;
    Move(3.0f, 1.0);
    EXPECT_TRUE(breaths.empty()) << "a second and a half of running is not enough to lose breath";

    // This run has to pass the two seconds by itself, as a second of walking lies between it and
    // the first.
    movement.sprintActive = true;
    Move(6.0f, 2.5);
    EXPECT_TRUE(breaths.empty()) << "no breath while still running";
    movement.sprintActive = false;
    Move(3.0f, 0.5);
    ASSERT_EQ(breaths.size(), 1u);
    EXPECT_NEAR(breaths[0], Now() - 0.5, 1.0 / 30) << "the breath comes as the run ends";
}

TEST_F(PlayerSoundsTest, BeingPlacedAtASpawnPointIsNoStep) {
    Move(0.0f, 0.5);
    // A jump of 30 m would be 17 walking strides if it were counted as distance covered.
    player.transform.SetPosition({30.0f, 1.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(steps.empty());
}

// The player stays at the origin, so the threat's z is its distance. Beats are recorded with their
// time and volume.
class HeartbeatTest : public GameFixture {
protected:
    HeartbeatTest() {
        heart.threats.push_back(Ref<GameObject>(threat));
        heart.onBeat.AddListener([this](float volume) { beats.push_back({Now(), volume}); });
    }
    struct Beat {
        double time;
        float volume;
    };
    GameObject& player = engine->CreateObject("Player");
    Heartbeat& heart = player.AddComponent<Heartbeat>();
    GameObject& threat = engine->CreateObject("Zombie");
    std::vector<Beat> beats;
};

TEST_F(HeartbeatTest, BeatsFasterAndLouderAsTheThreatNearsAndNotAtAllBeyondFourteenMetres) {
    struct Case {
        float distance;
        int beatsInSixSeconds;  // the first beat comes at once
        float volume;
    };
    // Closeness rises from 0 at 14 m to 1 at 2 m and stays there: 8 m gives (14 - 8) / 12 = 0.5.
    // At 110 beats a minute they are 0.545 s apart.
    const Case cases[] = {
        {20.0f, 0, 0.0f},
        {14.5f, 0, 0.0f},
        {8.0f, 11, 0.6f},   // half way: 110 beats a minute
        {2.0f, 15, 1.0f},   // 150 a minute
        {0.5f, 15, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        threat.transform.SetPosition({0.0f, 0.0f, c.distance});
        // A frame without a threat ends the previous case's rhythm, so that the next one starts
        // with its immediate beat.
        threat.SetActive(false);
        Frames(1);
        beats.clear();
        threat.SetActive(true);
        // Half a frame short of 6 s. At 150 a minute, beats fall at 0, 0.4 and so on to 5.6 s,
        // which is 15; the sixteenth would fall at exactly 6 s.
        GameSeconds(6.0 - 1.0 / 120);
        EXPECT_EQ(static_cast<int>(beats.size()), c.beatsInSixSeconds);
        for (const Beat& beat : beats) EXPECT_NEAR(beat.volume, c.volume, 1e-4f);
    }
}

TEST_F(HeartbeatTest, AThreatSwitchedOffOrAPausedGameStopsTheBeat) {
    threat.transform.SetPosition({0.0f, 0.0f, 4.0f});
    GameSeconds(2.0);
    ASSERT_FALSE(beats.empty());
    // 4 m gives (14 - 4) / 12 = 0.83.
    EXPECT_GT(heart.Closeness(), 0.8f);

    engine->SetTimeScale(0.0);
    beats.clear();
    Frames(300);
    EXPECT_TRUE(beats.empty()) << "the heart kept beating in a paused game";
    // Time must run again before the next check, or the pause would explain the silence.
    engine->SetTimeScale(1.0);

    threat.SetActive(false);
    Frames(1);
    beats.clear();
    GameSeconds(3.0);
    EXPECT_TRUE(beats.empty());
    EXPECT_FLOAT_EQ(heart.Closeness(), 0.0f);
    // A negative distance stands for no threat at all.
    EXPECT_LT(heart.NearestThreat(), 0.0f);
}

}  // namespace
}  // namespace hh::test
