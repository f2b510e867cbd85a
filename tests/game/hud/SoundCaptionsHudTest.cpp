#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/ClipCaptions.h"
#include "game/audio/ClipCatalog.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/hud/SoundCaptionsHud.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PlayClipAtPoint.h"
#include "platform/core/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CaptionBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameplayFixture.h"

namespace hh::test {
namespace {

// A level's sounds told in words, as a player with the captions on sees them.
class SoundCaptionsHudTest : public GameplayFixture {
protected:
    SoundCaptionsHudTest() {
        engine->AddSystem<Screen>();
        engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
    }

    const CaptionBar& Bar() const {
        const GameObject* captions = Find("SoundCaptions");
        EXPECT_NE(captions, nullptr);
        return *captions->GetComponent<CaptionBar>();
    }
    const Transform& Ears() const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->GetComponent<AudioListener>()) return object->transform;
        ADD_FAILURE() << "no listener in the level";
        return Find("SoundCaptions")->transform;
    }
    // A sound of the game's own, `metres` from the player's ears along `direction` (their axes).
    AudioSource& Sound(const char* clip, glm::vec3 direction, float metres, bool loop) {
        const Transform& ears = Ears();
        GameObject& object = engine->CreateObject(std::string(clip) + " speaker");
        object.transform.SetPosition(ears.Position() + metres * (direction.x * ears.Right() + direction.z * ears.Forward()));
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(AudioClip::LoadAsset(clip));
        EXPECT_TRUE(source.Clip()) << clip;
        source.SetLoop(loop);
        source.SetSpatialBlend(1.0f);
        source.SetMaxDistance(15.0f);
        source.Play();
        return source;
    }
};

TEST_F(SoundCaptionsHudTest, EveryCaptionedClipIsOneTheGameShips) {
    for (const ClipCaption& caption : kClipCaptions) {
        EXPECT_NE(FindClip(caption.clip), nullptr) << caption.clip;
        EXPECT_FALSE(caption.text.empty()) << caption.clip;
    }
}

TEST_F(SoundCaptionsHudTest, WithCaptionsOnTheLevelSaysWhatItHearsAndFromWhere) {
    Settings::SetInt("Captions", 1);
    LoadLevel(1);
    Frames(2);
    ASSERT_TRUE(Bar().Lines().empty()) << Bar().Lines().front();

    AudioSource& zombie = Sound("zombieGrowl", {-1, 0, 0}, 4.0f, true);
    Frames(2);
    ASSERT_EQ(Bar().Lines(), std::vector<std::string>{"Zombie growling, left"});
    // It goes round behind the player: the same line, now saying behind.
    zombie.transform().SetPosition(Ears().Position() - 3.0f * Ears().Forward());
    Frames(2);
    EXPECT_EQ(Bar().Lines(), std::vector<std::string>{"Zombie growling, behind"});
    EXPECT_EQ(log.Count("Caption: Zombie growling, left"), 1) << "each line logged as it first shows";
    EXPECT_EQ(log.Count("Caption: Zombie growling, behind"), 1);
    // Footsteps, a door and thunder join it, in the order they were heard.
    Sound("footstep", {1, 0, 0}, 3.0f, false);
    Frames(1);
    Sound("openDoor", {0, 0, 1}, 5.0f, false);
    Frames(1);
    GameObject& sky = engine->CreateObject("Sky");
    AudioSource& thunder = sky.AddComponent<AudioSource>();  // 2D, as the sound manager plays it
    thunder.PlayOneShot(AudioClip::LoadAsset("Thunder"));
    Frames(1);
    EXPECT_EQ(Bar().Lines(), (std::vector<std::string>{"Zombie growling, behind", "Footsteps, right", "Thunder"}))
        << "three lines at most: of four heard at once, the quietest (the door, 5 m off) gives way";

    // Far off, the growl is not a zombie near: no line for it.
    zombie.Stop();
    Frames(60 * 12);
    ASSERT_TRUE(Bar().Lines().empty());
    zombie.transform().SetPosition(Ears().Position() + 14.0f * Ears().Forward());
    zombie.Play();
    Frames(5);
    EXPECT_TRUE(Bar().Lines().empty()) << "14 m away";
    zombie.transform().SetPosition(Ears().Position() + 6.0f * Ears().Forward());
    Frames(2);
    EXPECT_EQ(Bar().Lines(), std::vector<std::string>{"Zombie growling, ahead"});
    const Text* text = Bar().Texts().at(0);
    EXPECT_TRUE(text->gameObject().ActiveInHierarchy());
}

// The level's first frame hears from where the camera was built, the middle of the house, before
// the camera is at the player's start (6 m south of it in the test house).
TEST_F(SoundCaptionsHudTest, AZombieAcrossTheHouseIsNotNearWhileTheLevelComesIn) {
    Settings::SetInt("Captions", 1);
    GameManager::Instance->SelectedLevel = 1;
    loader->LoadSceneNow("Gameplay");
    GameObject& far = engine->CreateObject("far zombie");
    far.transform.SetPosition({0, 0, 9});  // 9 m from the middle (0.11 loud), 15 m from the start (0.07)
    AudioSource& growl = far.AddComponent<AudioSource>();
    growl.SetClip(AudioClip::LoadAsset("zombieGrowl"));
    growl.SetLoop(true);
    growl.SetSpatialBlend(1.0f);
    growl.SetMaxDistance(15.0f);
    growl.Play();
    Frames(10);
    ASSERT_GT(glm::length(Ears().Position() - far.transform.Position()), 14.0f);
    EXPECT_TRUE(Bar().Lines().empty()) << Bar().Lines().front();
}

// A player who cannot hear may well switch the sound off: the captions go on telling what the
// game plays, the zombie, a door as the game opens one, thunder as the lightning plays it.
TEST_F(SoundCaptionsHudTest, WithTheEffectsSwitchedOffTheCaptionsStillTell) {
    Settings::SetInt("Captions", 1);
    const struct {
        const char* what;
        bool sound, effects;
    } cases[] = {{"the effects switched off", true, false}, {"all sound switched off", false, true}, {"sound on", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool effects = c.sound && c.effects;
        LoadLevel(1);
        SoundManager& sounds = *SoundManager::Instance();
        sounds.SetEnableSounds(c.sound);
        sounds.SetEffectsEnabled(c.effects);
        Frames(2);
        ASSERT_TRUE(Bar().Lines().empty()) << Bar().Lines().front();
        Sound("zombieGrowl", {-1, 0, 0}, 3.0f, true);
        Frames(1);
        PlayClipAtPoint(AudioClip::LoadAsset("openDoor"), Ears().Position() + 2.0f * Ears().Right());
        Frames(1);
        ASSERT_TRUE(AudioClipsSource::Instance);
        sounds.PlayEffect(AudioClipsSource::Instance->Thunder);
        Frames(1);
        EXPECT_EQ(sounds.IsEffectsPlaying(), effects) << "the switch still silences the thunder";
        EXPECT_EQ(Bar().Lines(), (std::vector<std::string>{"Zombie growling, left", "Door creaking open, right", "Thunder"}));
        // The silent thunder lasts as its clip would: its line 2.5 s after that.
        const double thunderSeconds = AudioClipsSource::Instance->Thunder->Length();
        Frames(static_cast<int>((thunderSeconds + 2.0) * 60.0));
        EXPECT_NE(std::ranges::find(Bar().Lines(), "Thunder"), Bar().Lines().end());
        Frames(60);
        EXPECT_EQ(std::ranges::find(Bar().Lines(), "Thunder"), Bar().Lines().end());
    }
}

TEST_F(SoundCaptionsHudTest, WithCaptionsOffNothingShows) {
    Settings::SetInt("Captions", 0);
    LoadLevel(1);
    Sound("zombieGrowl", {-1, 0, 0}, 2.0f, true);
    Frames(10);
    EXPECT_TRUE(Bar().Lines().empty());
    EXPECT_FALSE(Find("SoundCaptions")->GetComponent<SoundCaptionsHud>()->On());
}

TEST_F(SoundCaptionsHudTest, TheSettingsPanelSwitchesThemOnAndOff) {
    Settings::DeleteKey("Captions");
    ASSERT_TRUE(loader->LoadSceneNow("MainMenu"));
    Frames(2);
    ASSERT_TRUE(MainMenuHandler::Instance);
    MainMenuHandler::Instance->SettingBtn();
    Frames(90);  // the panel scales in
    const GameObject* button = Find("Captions");
    const GameObject* caption = Find("Captions Caption");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    EXPECT_EQ(caption->GetComponent<Text>()->text, "CAPTIONS OFF") << "off until the player asks for them";
    for (const auto& [expected, label] : {std::pair{1, "CAPTIONS ON"}, std::pair{0, "CAPTIONS OFF"}}) {
        input->TapPointer(button->GetComponent<RectTransform>()->ScreenRect().Center());
        Frames(3);
        EXPECT_EQ(Settings::GetInt("Captions", -1), expected);
        EXPECT_EQ(caption->GetComponent<Text>()->text, label);
    }
}

}  // namespace
}  // namespace hh::test
