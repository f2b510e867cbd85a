/*
 * Steps a test engine through object creation, scene changes and frames, then reads back what
 * AudioClipsSource and AudioManager left in their static Instance slots, audio sources and button
 * images. Both classes let the first instance win, but they differ at a scene change: the clip
 * registry's slot passes to the next scene's registry, while the first AudioManager stays and a
 * later one disappears. The on/off flags of AudioManager are static and so outlive a single test,
 * which is why its fixture sets them again in the constructor.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/AudioManager.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

using ClipRegistryTest = GameFixture;

TEST_F(ClipRegistryTest, FirstRegistryCreatedWinsAndTheNextSceneTakesTheSlot) {
    auto& first = engine->CreateObject("first").AddComponent<AudioClipsSource>();
    engine->CreateObject("second").AddComponent<AudioClipsSource>();
    EXPECT_EQ(AudioClipsSource::Instance.Get(), &first);

    // A component of the next scene asks for a clip before its first frame.
    struct Asker : Component {
        AudioClipsSource* seen = nullptr;
        void Start() override { seen = AudioClipsSource::Instance.Get(); }
    };
    // The asker is created before the registry on purpose: its Start() can see the new registry
    // only if the slot is filled before Start() runs, whatever the creation order.
    Scene& next = engine->CreateStagingScene("Next", 1);
    Asker& asker = next.CreateObject("asker").AddComponent<Asker>();
    auto& nextRegistry = next.CreateObject("registry").AddComponent<AudioClipsSource>();
    engine->ActivateScene(next);
    Frames(1);
    EXPECT_EQ(asker.seen, &nextRegistry);
}

TEST_F(ClipRegistryTest, EveryClipOfTheRegistryIsGenerated) {
    auto& registry = engine->CreateObject("registry").AddComponent<AudioClipsSource>();
    registry.AssignAllClips();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
    for (const AudioClipPtr* clip : {&registry.MainMenuClip, &registry.grab, &registry.openDoor, &registry.passby,
                                     &registry.Thunder2, &registry.typewritterEfect})
        EXPECT_NE(*clip, nullptr);
}

class AudioManagerTest : public GameFixture {
protected:
    AudioManagerTest() {
        AudioManager::IsSoundOn = true;
        AudioManager::IsMusicOn = true;
    }
    // 8000 * 4 samples at 8000 a second on one channel give 4 seconds, so the clip does not run
    // out during the one second of play below.
    AudioClipPtr music = AudioClip::FromSamples("music", 1, 8000, std::vector<float>(8000 * 4, 0.2f));
};

TEST_F(AudioManagerTest, FirstManagerWinsAndSurvivesALaterOneRemovesItself) {
    auto& first = engine->CreateObject("UI audio").AddComponent<AudioManager>();
    Scene& next = engine->CreateStagingScene("Next", 1);
    next.CreateObject("UI audio again").AddComponent<AudioManager>();
    engine->ActivateScene(next);
    Frames(1);
    EXPECT_EQ(AudioManager::Instance.Get(), &first);
    EXPECT_EQ(engine->FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(AudioClipsSource::Instance.Get(), nullptr) << "it is not the clip registry";
}

TEST_F(AudioManagerTest, BackgroundResumesFromWhereItWasPausedAndPreparesSilentlyWhenMusicIsOff) {
    auto& m = engine->CreateObject("UI audio").AddComponent<AudioManager>();
    m.PlaySingleBg(music, 0.7f, false);
    ASSERT_TRUE(m.SoundSource);
    EXPECT_EQ(&m.SoundSource->transform().Parent()->gameObject(), &m.gameObject());
    // 60 frames of 1/60 s put the playhead near 1.0. The 30 frames after the pause would add half
    // a second if the source kept running, far beyond the 0.02 tolerance of the resume check.
    Frames(60);
    m.StopSingle();
    const float pausedAt = m.SoundSource->Time();
    EXPECT_NEAR(pausedAt, 1.0f, 0.05f);
    Frames(30);
    m.PlaySingleBg(music, 0.7f, false);
    EXPECT_TRUE(m.SoundSource->IsPlaying());
    EXPECT_NEAR(m.SoundSource->Time(), pausedAt, 0.02f);

    // Stopping first makes the next check meaningful: a source still playing from the earlier call
    // would hide whether PlaySingleBg started it. The new volume of 0.3 shows that the source is
    // still prepared with music off, and it loops although the last argument is false.
    m.SoundSource->Stop();
    AudioManager::IsMusicOn = false;
    m.PlaySingleBg(music, 0.3f, false);
    EXPECT_FALSE(m.SoundSource->IsPlaying());
    EXPECT_TRUE(m.SoundSource->Loop());
    EXPECT_FLOAT_EQ(m.SoundSource->Volume(), 0.3f);
    EXPECT_EQ(m.SoundSource->Clip(), music);
}

TEST_F(AudioManagerTest, MusicToggleTwicePausesThenPlaysAndSwapsTheSprite) {
    auto& m = engine->CreateObject("UI audio").AddComponent<AudioManager>();
    m.MusicBtnEnabledImage = MakeSprite("music on");
    m.MusicBtnDisabledImage = MakeSprite("music off");
    GameObject& buttonObject = engine->CreateObject("music button");
    // The image shares the button's object. MusicToggling receives just the button, so this is how
    // the swapped sprite can be observed.
    auto& image = buttonObject.AddComponent<Image>();
    auto& button = buttonObject.AddComponent<Button>();
    m.PlaySingleBg(music, 1.0f, true);

    m.MusicToggling(button);
    EXPECT_FALSE(AudioManager::IsMusicOn);
    EXPECT_FALSE(m.SoundSource->IsPlaying());
    EXPECT_EQ(image.sprite->name, "music off");
    m.MusicToggling(button);
    EXPECT_TRUE(AudioManager::IsMusicOn);
    EXPECT_TRUE(m.SoundSource->IsPlaying());
    EXPECT_EQ(image.sprite->name, "music on");
}

TEST_F(AudioManagerTest, SoundToggleFlipsTheFlagAndEffectsOffPlaysNothing) {
    auto& m = engine->CreateObject("UI audio").AddComponent<AudioManager>();
    m.SoundBtnDisabledImage = MakeSprite("sound off");
    GameObject& buttonObject = engine->CreateObject("sound button");
    auto& image = buttonObject.AddComponent<Image>();
    m.SoundToggling(buttonObject.AddComponent<Button>());
    EXPECT_FALSE(AudioManager::IsSoundOn);
    EXPECT_EQ(image.sprite->name, "sound off");
    m.PlaySingleSfx(music, 1.0f);
    EXPECT_FALSE(m.SfxSource->IsPlaying());
    // The second route to the same source is checked separately, because PlayOnShot is handed its
    // source by the caller and must still respect the flag.
    m.PlayOnShot(music, 1.0f, m.SfxSource);
    EXPECT_FALSE(m.SfxSource->IsPlaying());
}

}  // namespace
}  // namespace hh::test
