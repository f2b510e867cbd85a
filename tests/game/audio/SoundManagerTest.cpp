/*
 * Checks how the sound manager comes into being, which switches and volumes it keeps, and what its
 * music and effects sources then do. The manager is created by the first request and reads its
 * stored switches at that moment, so a test stores its values before it calls Manager(). Once
 * destroyed it is not created again within the same engine; tests that need several launches
 * therefore tear the engine down and build another. Messages are checked through the fixture's
 * log, which is cleared where earlier ones would disturb the result.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/audio/SoundManager.h"
#include "platform/settings/TempDir.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

// Builds a mono clip of one constant value in memory, with no asset needed. At 8000 samples a
// second, 4 s make 32000 samples, so the length is known exactly.
AudioClipPtr ToneClip(const char* name, float seconds = 1.0f) {
    const int rate = 8000;
    return AudioClip::FromSamples(name, 1, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f));
}

class SoundManagerTest : public GameFixture {
protected:
    // Asks for the instance anew with each call and so follows an engine that was rebuilt, which a
    // reference kept from before would not.
    SoundManager& Manager() {
        SoundManager* manager = SoundManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Four seconds long: 90 frames (1.5 s) end inside the clip and 300 frames (5 s) run past its
    // end.
    AudioClipPtr music = ToneClip("music", 4.0f);
    AudioClipPtr effect = ToneClip("effect");
};

TEST_F(SoundManagerTest, FirstRequestCreatesOneSurvivingManagerWithTwoSources) {
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "(singleton) SoundManager");
    EXPECT_EQ(first->gameObject().GetComponents<AudioSource>().size(), 2u);
    EXPECT_EQ(first->_FGAudioSource->label, "(AudioSource)FG");
    EXPECT_EQ(first->_BGAudioSource->label, "(AudioSource)BG");
    EXPECT_EQ(log.Count(LogLevel::Info, "[Singleton] An instance of SoundManager is needed in the scene, so "
                                        "'(singleton) SoundManager"),
              1);

    // Clears the creation message, so that the empty log below speaks for the later requests
    // alone.
    log.Clear();
    engine->ActivateScene(engine->CreateStagingScene("Next", 1));
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_TRUE(log.Records().empty()) << "later requests say nothing";
}

TEST_F(SoundManagerTest, AdoptsAPlacedManagerWithoutMakingItSurvive) {
    SoundManager& placed = engine->CreateObject("Sounds").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), &placed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Sounds"));
    // Still being in the active scene shows that adoption did not move it elsewhere to outlive a
    // scene change.
    EXPECT_EQ(&placed.gameObject().scene(), &engine->ActiveScene());
}

TEST_F(SoundManagerTest, TwoPlacedManagersAreAnErrorAndTheFirstIsUsed) {
    // The order of creation matters: A comes first and is the one expected back.
    SoundManager& a = engine->CreateObject("A").AddComponent<SoundManager>();
    engine->CreateObject("B").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), &a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Something went really wrong  - there should never be more "
                                              "than 1 singleton! Reopening the scene might fix it."));
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>().size(), 2u) << "nothing is destroyed";
}

TEST_F(SoundManagerTest, AfterDestructionEveryRequestWarnsAndAnswersNothing) {
    Destroy(Manager().gameObject());
    // Destruction takes effect with the frame, so the requests come after it.
    Frames(1);
    // Two requests must give two warnings, which tells a repeated warning from one given just
    // once.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Singleton] Instance 'SoundManager' already destroyed on application "
                                           "quit. Won't create again - returning null."),
              2);
}

TEST_F(SoundManagerTest, StoredMasterSwitchIsReadAtCreation) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool expectedOn;
        bool warns;
    };
    // Case and surrounding blanks do not matter. Text that is neither true nor false leaves the
    // sound on and warns, while a missing entry leaves it on silently.
    const Case cases[] = {
        {nullptr, true, false}, {"False", false, false}, {"True", true, false},
        {"  false \n", false, false}, {"TRUE", true, false}, {"yes", true, true}, {"", true, true},
    };
    for (const Case& c : cases) {
        // The old engine is destroyed first; assigning the new one directly would construct it
        // while the old one still lived. The value is stored after the wipe and before Manager()
        // reads it.
        engine.reset();
        engine = std::make_unique<Engine>();
        log.Clear();
        Settings::DeleteAll();
        if (c.stored) Settings::SetString("sounds_settings_key", c.stored);
        SoundManager& m = Manager();
        EXPECT_EQ(m.EnableSounds(), c.expectedOn) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"sounds_settings_key\""), c.warns) << (c.stored ? c.stored : "");
        EXPECT_TRUE(m._BGAudioSource && m._FGAudioSource);
    }
}

TEST_F(SoundManagerTest, AStoredSwitchOfAnotherTypeWarnsLikeABadText) {
    struct Case {
        const char* what;
        std::function<void(const char*)> store;
        const char* held;
    };
    // The integer 0 is not taken for false. The line feed inside the text appears in the message
    // as \x0a, so it cannot break the log line.
    const Case cases[] = {
        {"an integer", [](const char* key) { Settings::SetInt(key, 0); }, "holds the integer 0, which is neither"},
        {"a float", [](const char* key) { Settings::SetFloat(key, 1.0f); }, "holds the number 1"},
        {"a control byte", [](const char* key) { Settings::SetString(key, "Fal\nse"); }, "holds \"Fal\\x0ase\""},
    };
    const struct {
        const char* key;
        const char* fallback;
        // A pointer to the getter lets one loop cover the three switches, called below as
        // (m.*sw.read)().
        bool (SoundManager::*read)() const;
    } switches[] = {
        {"sounds_settings_key", "; sound stays on", &SoundManager::EnableSounds},
        {"music_settings_key", "; music stays on", &SoundManager::MusicEnabled},
        {"effects_settings_key", "; effects stay on", &SoundManager::EffectsEnabled},
    };
    for (const auto& sw : switches) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sw.key) + " holding " + c.what);
            engine.reset();
            engine = std::make_unique<Engine>();
            log.Clear();
            Settings::DeleteAll();
            c.store(sw.key);
            SoundManager& m = Manager();
            EXPECT_TRUE((m.*sw.read)()) << "the switch stays on";
            // The warning is matched twice, by its beginning and by its ending, and must occur
            // once each time: one bad entry gives one warning, and the two switches with nothing
            // stored add none.
            EXPECT_EQ(log.Count(LogLevel::Warning, std::string("Stored setting \"") + sw.key + "\" " + c.held), 1);
            EXPECT_EQ(log.Count(LogLevel::Warning, sw.fallback), 1);
            EXPECT_TRUE(m._BGAudioSource->Enabled() && m._FGAudioSource->Enabled());
        }
    }
}

TEST_F(SoundManagerTest, TheMusicAndEffectsSwitchesAreStoredAtOnceAndSurviveARelaunch) {
    TempDir folder;
    // Plays a restart of the program. The settings are detached before the store is replaced, so
    // they do not point at one that is gone, and the engine comes last, so its manager reads the
    // reopened file.
    const auto relaunch = [&] {
        engine.reset();
        Settings::Install(nullptr);
        store = SettingsStore::Open(folder / "settings.db");  // the old store is closed first
        Settings::Install(store.get());
        engine = std::make_unique<Engine>();
    };
    // The first call moves the test from the fixture's store to the file in the temporary folder.
    relaunch();
    EXPECT_TRUE(Manager().MusicEnabled()) << "on when nothing is stored";
    EXPECT_TRUE(Manager().EffectsEnabled());
    Manager().SetMusicEnabled(false);
    EXPECT_EQ(Settings::GetString("music_settings_key"), "False");
    EXPECT_FALSE(Settings::HasKey("effects_settings_key")) << "only what the player changed is written";

    relaunch();
    SoundManager& again = Manager();
    // No call to save came between the change and the relaunch, so the value must have been
    // written by the setter itself.
    EXPECT_FALSE(again.MusicEnabled());
    EXPECT_FALSE(again._BGAudioSource->Enabled()) << "the music stays silent from the start";
    again.PlayBackgroundMusic(music);
    EXPECT_FALSE(again._BGAudioSource->IsPlaying());
    EXPECT_TRUE(again.EffectsEnabled());
    // Both switches are turned round, which checks that a stored False can be replaced by True and
    // that the two do not share a value.
    again.SetEffectsEnabled(false);
    again.SetMusicEnabled(true);

    relaunch();
    EXPECT_TRUE(Manager().MusicEnabled());
    EXPECT_FALSE(Manager().EffectsEnabled());
    EXPECT_FALSE(Manager()._FGAudioSource->Enabled());
    EXPECT_TRUE(Manager().EnableSounds()) << "the master switch is not touched by the player's switches";
    EXPECT_FALSE(Settings::HasKey("sounds_settings_key"));
    // The folder is a local and is destroyed before the fixture's members, so the store cannot be
    // left for the fixture to close.
    engine.reset();
    Settings::Install(nullptr);
    store.reset();  // closed before its folder goes
}

TEST_F(SoundManagerTest, MasterSwitchOffSilencesGuardedPlaysOnly) {
    // Has to be stored before the first Manager() call, which reads it.
    Settings::SetString("sounds_settings_key", "False");
    SoundManager& m = Manager();
    m.PlayBackgroundMusic(music);
    m.PlayEffect(effect);
    m.PlayVocal(effect);
    EXPECT_FALSE(m._BGAudioSource->IsPlaying());
    EXPECT_FALSE(m.IsEffectsPlaying());
    // Asked to loop, the effect plays although the master switch is off: this form is not guarded
    // by it.
    m.PlayEffect(effect, true);
    EXPECT_TRUE(m.IsEffectsPlaying());
    EXPECT_TRUE(m._FGAudioSource->Loop());
}

TEST_F(SoundManagerTest, MusicAndEffectsSwitchesEachSilenceOnlyTheirSource) {
    SoundManager& m = Manager();
    m.PlayBackgroundMusic(music);
    Frames(1);
    m.SetMusicEnabled(false);
    EXPECT_FALSE(m._BGAudioSource->Enabled());
    EXPECT_FALSE(m._BGAudioSource->IsPlaying());
    m.PlayEffect(effect);
    EXPECT_TRUE(m.IsEffectsPlaying());
    EXPECT_TRUE(m.EffectsEnabled());

    m.SetMusicEnabled(true);
    // The music is requested again after the switch returns; the test does not count on it
    // resuming by itself.
    m.PlayBackgroundMusic(music);
    m.SetEffectsEnabled(false);
    m.PlayEffect(effect);
    EXPECT_FALSE(m.IsEffectsPlaying());
    EXPECT_TRUE(m._BGAudioSource->IsPlaying());
    EXPECT_TRUE(m.MusicEnabled());
}

TEST_F(SoundManagerTest, VolumesKeepTheValueButClampTheSource) {
    struct Case {
        float set, stored, source;
    };
    // A negative volume is stored as 0, but one above 1 is stored as given and limited only at the
    // source: 2.5 stays 2.5 in the manager and plays at 1.
    const Case cases[] = {{-3.0f, 0.0f, 0.0f}, {2.5f, 2.5f, 1.0f}, {0.5f, 0.5f, 0.5f}};
    SoundManager& m = Manager();
    for (const Case& c : cases) {
        m.SetEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(m._effectsVolume, c.stored);
        EXPECT_FLOAT_EQ(m._FGAudioSource->Volume(), c.source);
        m.SetMusicVolume(c.set);
        EXPECT_FLOAT_EQ(m._musicVolume, c.stored);
        EXPECT_FLOAT_EQ(m._BGAudioSource->Volume(), c.source);
    }
}

TEST_F(SoundManagerTest, BackgroundMusicLoopsAndRestartsWhenAskedAgain) {
    SoundManager& m = Manager();
    m.PlayBackgroundMusic(music);
    EXPECT_TRUE(m._BGAudioSource->Loop());
    Frames(90);
    EXPECT_NEAR(m._BGAudioSource->Time(), 1.5f, 0.05f);
    // Asking for the clip that is already playing starts it over and does not let it run on.
    m.PlayBackgroundMusic(music);
    EXPECT_LT(m._BGAudioSource->Time(), 0.05f);
    Frames(300);
    EXPECT_TRUE(m._BGAudioSource->IsPlaying()) << "a loop outlasts its clip";
}

TEST_F(SoundManagerTest, StopEffectStopsWhateverPlaysAndPlayWithoutDefaultClipWarns) {
    SoundManager& m = Manager();
    m.PlayVocal(effect);
    // Names a clip other than the one playing, which stops all the same: the argument does not
    // select what is stopped.
    m.StopEffect(music);
    EXPECT_FALSE(m.IsEffectsPlaying());
    m.Play();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Default Audio Clip is required for SoundManager "), 1);
    // With a default clip set, the same call that just warned now starts the music.
    m.SetDefaultBGClip(music);
    m.Play();
    EXPECT_TRUE(m._BGAudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, PersistSettingWritesTheSwitchAsText) {
    SoundManager& m = Manager();
    // Pause and Resume flip the master switch itself, and the text written is one that is
    // understood when a manager is created.
    m.Pause();
    EXPECT_FALSE(m._FGAudioSource->Enabled());
    m.PersistSetting();
    EXPECT_EQ(Settings::GetString("sounds_settings_key"), "False");
    m.Resume();
    m.PersistSetting();
    EXPECT_EQ(Settings::GetString("sounds_settings_key"), "True");
}

}  // namespace
}  // namespace hh::test
