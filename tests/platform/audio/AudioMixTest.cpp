// What the loopback device actually mixes: the only place a headless run can hear its sound.

#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace hh {
namespace {

using test::Tone;

// Above any declick ramp OpenAL leaves behind, far below the 0.5 test tone.
constexpr float kHeard = 0.05f;
constexpr float kSilence = 1e-3f;

class LoopbackMix : public test::EngineFixture {
protected:
    void SetUp() override {
        if (audio_.Output() != AudioOutput::Loopback) GTEST_SKIP() << "OpenAL's loopback device is not available";
    }

    AudioSource& MakeSource() {
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(tone_);
        source.SetLoop(true);
        return source;
    }

    // The loudest sample of the last frame, after a few frames for gain ramps to settle.
    float Heard() {
        Frames(3);
        return audio_.Device().RenderedPeak();
    }

    AudioSystem& audio_ = engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
    const AudioClipPtr tone_ = Tone(1.0);
};

TEST_F(LoopbackMix, OnlyASoundingSourceIsHeard) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> change;
        bool heard;
    };
    const Case cases[] = {
        {"playing", [](AudioSource&) {}, true},
        {"quiet", [](AudioSource& s) { s.SetVolume(0.1f); }, true},
        {"muted", [](AudioSource& s) { s.SetMute(true); }, false},
        {"volume 0", [](AudioSource& s) { s.SetVolume(0.0f); }, false},
        {"paused", [](AudioSource& s) { s.Pause(); }, false},
        {"stopped", [](AudioSource& s) { s.Stop(); }, false},
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }, false},
        {"destroyed", [](AudioSource& s) { Destroy(s.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = MakeSource();
        const Ref<GameObject> object(source.gameObject());
        source.Play();
        ASSERT_GT(Heard(), kHeard);
        c.change(source);
        if (c.heard) {
            EXPECT_GT(Heard(), kSilence);
        } else {
            EXPECT_LT(Heard(), kSilence);
        }
        if (object) Destroy(*object);
        ASSERT_LT(Heard(), kSilence);
    }
}

// Once OpenAL has its copy, a clip read from a file keeps none of its own; a device opened after
// (another engine, or one after the first was lost) decodes the file again and is heard the same.
TEST_F(LoopbackMix, AClipFromAFileIsHeardOnANewDeviceAfterItsSamplesWent) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "hh_mix_tone.wav";
    ASSERT_TRUE(test::WriteToneWav(path, 1.0));
    const AudioClipPtr clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    const auto heard = [&] {
        AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
        return Heard();
    };
    const float first = heard();
    EXPECT_GT(first, kHeard);
    EXPECT_FALSE(clip->HoldsPcm()) << "OpenAL holds the only copy";

    engine = std::make_unique<Engine>();
    AudioSystem& again = engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    Frames(3);
    EXPECT_NEAR(again.Device().RenderedPeak(), first, 0.01f) << "decoded again from the file";
    EXPECT_FALSE(clip->HoldsPcm());
}

// OpenAL has a fixed pool of sources (256 by default); a source that kept its own after being
// destroyed would leave later ones tracked but unheard.
TEST_F(LoopbackMix, DestroyedSourcesGiveTheirOpenALSourceBack) {
    for (int i = 0; i < 300; ++i) {
        AudioSource& source = MakeSource();
        source.Play();
        source.PlayOneShot(tone_);
        Destroy(source.gameObject());
        Frames(1);
    }
    MakeSource().Play();
    EXPECT_GT(Heard(), kHeard);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "no free sources"));
}

TEST_F(LoopbackMix, VolumeScalesTheMix) {
    AudioSource& source = MakeSource();
    source.Play();
    const float full = Heard();
    source.SetVolume(0.25f);
    EXPECT_NEAR(Heard(), 0.25f * full, 0.05f * full);
}

TEST_F(LoopbackMix, OneShotsAreMixedOverTheClip) {
    AudioSource& source = MakeSource();
    source.Play();
    const float clipAlone = Heard();
    source.PlayOneShot(tone_);
    EXPECT_GT(Heard(), 1.5f * clipAlone);
}

// Linear roll-off is silent past the maximum distance, so where the listener stands decides what
// is heard; a 2D source ignores distance altogether.
TEST_F(LoopbackMix, TheListenerHearsFromWhereItsObjectIs) {
    AudioSource& source = MakeSource();
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(10.0f);
    source.Play();
    GameObject& ears = GameObject::Create("camera");
    ears.AddComponent<AudioListener>();

    struct Case {
        float spatialBlend;
        float listenerDistance;
        bool heard;
    };
    const Case cases[] = {{1.0f, 2.0f, true}, {1.0f, 50.0f, false}, {0.0f, 50.0f, true}, {1.0f, 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.spatialBlend << " at " << c.listenerDistance << " m");
        source.SetSpatialBlend(c.spatialBlend);
        ears.transform.SetPosition({0.0f, 0.0f, c.listenerDistance});
        if (c.heard) {
            EXPECT_GT(Heard(), kHeard);
        } else {
            EXPECT_LT(Heard(), kSilence);
        }
    }
}

TEST_F(LoopbackMix, TheListenerEnabledLastIsTheOneHeardThrough) {
    AudioSource& source = MakeSource();
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source.SetMaxDistance(10.0f);
    source.Play();
    GameObject& near = GameObject::Create("near");
    near.AddComponent<AudioListener>();
    GameObject& far = GameObject::Create("far");
    far.transform.SetPosition({0.0f, 0.0f, 100.0f});
    far.AddComponent<AudioListener>();

    EXPECT_EQ(audio_.ActiveListener(), far.GetComponent<AudioListener>());
    EXPECT_LT(Heard(), kSilence);
    far.SetActive(false);
    EXPECT_EQ(audio_.ActiveListener(), near.GetComponent<AudioListener>());
    EXPECT_GT(Heard(), kHeard);
}

}  // namespace
}  // namespace hh
