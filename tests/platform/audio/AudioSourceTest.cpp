/*
 * Drives audio sources frame by frame and checks the playback state that game code can read:
 * whether something plays, and at which position. The playback tests run once per backend with the
 * same expected numbers, so the backends cannot drift apart unnoticed. Time passes only through
 * Frames(), at 60 frames per second, and expected positions are frame counts divided by 60.
 * End-of-clip checks look one frame before the end and again at least one frame after it, leaving
 * the exact frame open. The closing tests cover volume limits and the output chosen for headless
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlayClipAtPoint.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace hh {
namespace {

using test::FramesFor;
using test::Tone;

// One millisecond is far less than a frame of about 16.7 ms, so being a single frame off still
// fails.
constexpr float kTimeTolerance = 1e-3f;

// Game logic must see the same playback whether the mixer keeps the time (loopback), the sources
// track it in software (silent output), or no audio system exists at all.
enum class Backend { Loopback, Silent, NoAudioSystem };

const char* ToString(Backend backend) {
    switch (backend) {
        case Backend::Loopback:
            return "Loopback";
        case Backend::Silent:
            return "Silent";
        case Backend::NoAudioSystem:
            return "NoAudioSystem";
    }
    return "Unknown";
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Backend.
void PrintTo(Backend backend, std::ostream* out) { *out << ToString(backend); }

// Becomes part of the test name, where GoogleTest accepts only letters, digits and underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& info) { return ToString(info.param); }

class AudioSourcePlayback : public test::EngineFixture, public testing::WithParamInterface<Backend> {
protected:
    AudioSourcePlayback() {
        // The base fixture has already built the engine when this body runs. NoAudioSystem matches
        // neither condition and leaves the engine as it is.
        if (GetParam() == Backend::Loopback) engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
        if (GetParam() == Backend::Silent) engine->AddSystem<AudioSystem>(AudioOutput::Silent);
    }

    // The clip is assigned after the component is added, and the source stays stopped until Play()
    // is called. The seeking test relies on that.
    AudioSource& MakeSource(AudioClipPtr clip, bool loop = false, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create("speaker");
        if (parent) object.transform.SetParent(&parent->transform);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        return source;
    }

    // 30 frames long, the figure behind most frame counts below.
    const AudioClipPtr halfSecond_ = Tone(0.5);
};

TEST_P(AudioSourcePlayback, PlayStartsAtZeroAndAdvancesWithTheFrames) {
    AudioSource& source = MakeSource(halfSecond_);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.0f, kTimeTolerance);
    Frames(12);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, kTimeTolerance);
}

TEST_P(AudioSourcePlayback, NonLoopingClipStopsAfterItsLength) {
    AudioSource& source = MakeSource(halfSecond_);
    source.Play();
    // 29 frames in, the clip still has one to go; two more make 31, one past its end.
    Frames(FramesFor(0.5) - 1);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
    // Exact comparison: a finished clip is rewound to zero, not left at its length.
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_P(AudioSourcePlayback, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& source = MakeSource(halfSecond_, true);
    source.Play();
    // 45 frames are 0.75 s; less one pass of 0.5 s, that leaves 0.25 s.
    Frames(FramesFor(0.75));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, kTimeTolerance);
}

TEST_P(AudioSourcePlayback, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioSource& source = MakeSource(halfSecond_);
    source.Play();
    Frames(12);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // A full second, twice the clip's length, so a clock that kept running would show.
    Frames(60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, kTimeTolerance);
    source.UnPause();
    Frames(6);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, kTimeTolerance);
}

TEST_P(AudioSourcePlayback, PlayRestartsFromTheStartAndStopRewinds) {
    AudioSource& source = MakeSource(halfSecond_);
    source.Play();
    Frames(18);
    // No Stop() in between: Play() on a running clip at 0.3 s must go back to zero by itself.
    source.Play();
    EXPECT_NEAR(source.Time(), 0.0f, kTimeTolerance);
    Frames(6);
    EXPECT_NEAR(source.Time(), 0.1f, kTimeTolerance);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    Frames(6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, SeekingMovesAPlayingClipButNotAStoppedOne) {
    AudioSource& source = MakeSource(halfSecond_);
    // Nothing plays yet, so the seek is dropped and the position still reads zero.
    source.SetTime(0.3f);
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();
    source.SetTime(0.3f);
    EXPECT_NEAR(source.Time(), 0.3f, kTimeTolerance);
    Frames(6);
    EXPECT_NEAR(source.Time(), 0.4f, kTimeTolerance);
}

TEST_P(AudioSourcePlayback, PitchScalesHowFastTheClipRuns) {
    AudioSource& source = MakeSource(halfSecond_);
    source.SetPitch(2.0f);
    source.Play();
    Frames(6);
    EXPECT_NEAR(source.Time(), 0.2f, kTimeTolerance);
    // At pitch 2 the clip lasts 0.25 s, or 15 frames. This waits 8 more, reaching 14, and the next
    // two reach 16.
    Frames(FramesFor(0.25) - 6 - 1);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, RunsOnRealTimeWhileTheGameIsPaused) {
    engine->SetTimeScale(0.0);
    AudioSource& source = MakeSource(halfSecond_);
    source.Play();
    Frames(12);
    EXPECT_NEAR(source.Time(), 0.2f, kTimeTolerance);
    // 18 + 1 frames on top of the 12 above make 31, one past the end, although game time stands
    // still.
    Frames(FramesFor(0.3) + 1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, SwitchedOffSourceIsSilentAndPlaysOnAwakeWhenBack) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&, GameObject& parent, bool on)> set;
    };
    // The last case touches only the parent, so the source has to learn of it through the
    // hierarchy.
    const Case cases[] = {
        {"component disabled", [](AudioSource& s, GameObject&, bool on) { s.SetEnabled(on); }},
        {"object inactive", [](AudioSource& s, GameObject&, bool on) { s.gameObject().SetActive(on); }},
        {"parent inactive", [](AudioSource&, GameObject& parent, bool on) { parent.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = GameObject::Create("parent");
        AudioSource& source = MakeSource(halfSecond_, true, &parent);
        source.Play();
        Frames(6);

        c.set(source, parent, false);
        EXPECT_FALSE(source.IsPlaying());
        // Both calls must be ignored while the source is off. IsPlaying() also covers one-shots,
        // so the single check after the frame catches either.
        source.Play();
        source.PlayOneShot(halfSecond_);
        Frames(1);
        EXPECT_FALSE(source.IsPlaying());

        c.set(source, parent, true);
        EXPECT_TRUE(source.IsPlaying());
        // The source had reached 0.1 s when it was switched off, so zero means a fresh start and
        // not a resumed one. No frame runs in between: enabling starts it at once.
        EXPECT_NEAR(source.Time(), 0.0f, kTimeTolerance);
    }
}

TEST_P(AudioSourcePlayback, WithoutPlayOnAwakeEnablingStaysQuiet) {
    AudioSource& source = MakeSource(halfSecond_);
    // Must come before the off and on cycle, as enabling is what triggers the automatic start.
    source.SetPlayOnAwake(false);
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, OneShotsOverlapAndLeaveTheAssignedClipAlone) {
    AudioSource& source = MakeSource(halfSecond_);
    const AudioClipPtr shot = Tone(0.25, "shot");
    source.PlayOneShot(shot);
    Frames(6);
    source.PlayOneShot(shot);
    EXPECT_EQ(source.Clip(), halfSecond_);
    // IsClipPlaying() looks at the assigned clip alone, while IsPlaying() is also true for
    // one-shots.
    EXPECT_FALSE(source.IsClipPlaying());
    EXPECT_TRUE(source.IsPlaying());

    // A shot lasts 15 frames, so they end at frames 15 and 21. This wait stops at frame 16 and the
    // next at 22.
    Frames(FramesFor(0.25) - 6 + 1);  // the first has ended, the second still sounds
    EXPECT_TRUE(source.IsPlaying());
    Frames(6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, OneShotDoesNotDisturbThePlayingClip) {
    AudioSource& source = MakeSource(halfSecond_, true);
    source.Play();
    Frames(6);
    // The blip is over after 6 of the next 12 frames, so the clip is checked both during the
    // overlap and past it: 18 frames give 0.3 s.
    source.PlayOneShot(Tone(0.1, "blip"));
    Frames(12);
    EXPECT_TRUE(source.IsClipPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, kTimeTolerance);
}

TEST_P(AudioSourcePlayback, StopAlsoEndsOneShots) {
    AudioSource& source = MakeSource(halfSecond_);
    source.PlayOneShot(halfSecond_);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioSourcePlayback, ClipAtPointLivesAsLongAsItsClip) {
    const std::size_t before = engine->ObjectCount();
    EXPECT_EQ(PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
    EXPECT_EQ(engine->ObjectCount(), before);

    // The object goes with the sound, not with game time: a paused game frees it all the same.
    for (const double timeScale : {1.0, 0.0}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        engine->SetTimeScale(timeScale);
        AudioSource* source = PlayClipAtPoint(Tone(0.25), {1, 2, 3}, 0.5f);
        ASSERT_NE(source, nullptr);
        // The Ref turns false once the object is destroyed. The plain source pointer does not, so
        // it must not be used after the last Frames() call below.
        const Ref<GameObject> object(source->gameObject());
        EXPECT_EQ(object->transform.Position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(source->SpatialBlend(), 1.0f);
        EXPECT_EQ(source->Volume(), 0.5f);
        EXPECT_TRUE(source->IsPlaying());

        Frames(FramesFor(0.25) - 1);
        EXPECT_TRUE(object);
        // 14 + 3 frames are two past the end, which leaves room for the object to be removed after
        // the sound stops.
        Frames(3);
        EXPECT_FALSE(object);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourcePlayback,
                         testing::Values(Backend::Loopback, Backend::Silent, Backend::NoAudioSystem), BackendName);

using AudioSourceSettings = test::EngineFixture;

TEST_F(AudioSourceSettings, VolumeIsClampedToTheUnitRange) {
    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    // Each pair holds the value set and the value expected back.
    const std::pair<float, float> cases[] = {{-3.0f, 0.0f}, {0.25f, 0.25f}, {2.5f, 1.0f}};
    for (const auto& [set, read] : cases) {
        source.SetVolume(set);
        EXPECT_EQ(source.Volume(), read) << "set " << set;
    }
}

using AudioSystemOutput = test::EngineFixture;

TEST_F(AudioSystemOutput, HeadlessRunsMixOnTheLoopbackDevice) {
    // Passes on what Headless() returns instead of naming an output, so the choice of device is
    // itself under test.
    const AudioSystem& audio = engine->AddSystem<AudioSystem>(engine->Headless());
    EXPECT_EQ(audio.Output(), AudioOutput::Loopback);
    EXPECT_EQ(audio.Device().Frequency(), 44100);
}

}  // namespace
}  // namespace hh
