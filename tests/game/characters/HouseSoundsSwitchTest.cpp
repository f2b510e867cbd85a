// The house's own sounds - a zombie's growl and its running feet, a door creaking open, an armed
// NPC's alert and shot, the teacher's whistle - follow the player's sound and effects switches as
// the game's effects do: switched off, not a sample of them is mixed, yet each is still heard by
// what tells the sounds (the captions), from where it sounds.
#include <algorithm>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "game/audio/SoundManager.h"
#include "game/world/DoorTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class HouseSoundsSwitchTest : public ZombieLevelsFixture {
protected:
    HouseSoundsSwitchTest() { audio = &engine->AddSystem<AudioSystem>(AudioOutput::Loopback); }

    // Runs `seconds` of game time, noting the loudest sample mixed and every clip heard.
    void Listen(double seconds) {
        for (const double end = Now() + seconds; Now() < end;) {
            Frames(1);
            loudest = std::max(loudest, audio->Device().RenderedPeak());
            // What sounded, for the failure message.
            if (audio->Device().RenderedPeak() > 0.0f)
                for (GameObject* object : engine->ActiveScene().Objects())
                    for (const AudioSource* source : object->GetComponents<AudioSource>())
                        if (source->IsPlaying() && !source->Mute()) mixed += object->name + " ";
            for (const HeardVoice& voice : audio->HeardVoices())
                if (voice.clip && voice.loudness > 0.0f) heard.insert(voice.clip->Name());
        }
    }
    bool Heard(const std::string& clip) const { return heard.contains(clip); }

    AudioSystem* audio = nullptr;
    float loudest = 0.0f;
    std::set<std::string> heard;
    std::string mixed;
};

TEST_F(HouseSoundsSwitchTest, SwitchedOffTheHousesSoundsAreHeardByTheCaptionsButNotMixed) {
    struct Case {
        const char* what;
        bool sound, effects;
    };
    for (const Case& c : {Case{"the effects switched off", true, false}, Case{"all sound switched off", false, true},
                          Case{"both on", true, true}}) {
        SCOPED_TRACE(c.what);
        // The switches are the player's, set in the menus before the level.
        SoundManager& sounds = *SoundManager::Instance();
        sounds.SetEnableSounds(c.sound);
        sounds.SetEffectsEnabled(c.effects);
        loudest = 0.0f;
        heard.clear();
        mixed.clear();
        Start(3);
        // The level as it stands: the zombie growling in Room1, the teacher whistling in the study.
        Listen(2.0);
        // Through every door the player may open, each a second.
        for (GameObject* object : engine->ActiveScene().Objects()) {
            if (!object->GetComponent<DoorTrigger>() || !object->ActiveInHierarchy()) continue;
            PlacePlayer(object->transform.Position(), 0.0f);
            Listen(1.0);
            PlacePlayer({0, 0, 50}, 0.0f);  // out of its volume again
            Frames(2);
        }
        // In front of the doorman in the hall, who turns, shouts and shoots.
        for (GameObject* object : engine->ActiveScene().Objects()) {
            const AI* npc = object->GetComponent<AI>();
            if (!npc || !npc->standWatch) continue;
            const glm::vec3 at = object->transform.Position() + 4.0f * object->transform.Forward();
            PlacePlayer(at, 0.0f);
            for (int tries = 0; tries < 8 && !Heard("gunshot"); ++tries) Listen(0.5);
        }
        // Last, in the zombie's eyes: it runs at the player.
        ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
        ASSERT_NE(zombie, nullptr);
        // Where it looks most straight at, two to five metres off, in the clear.
        const Grid grid = MakeGrid(true);
        const glm::vec3 from = zombie->transform().Position(), ahead = zombie->transform().Forward();
        int best = -1;
        float straightest = 0.0f;
        for (int cell = 0; cell < kColumns * kRows; ++cell) {
            const glm::vec3 to = CellCentre(cell) - glm::vec3(from.x, 0, from.z);
            const float away = glm::length(to);
            const float straight = glm::dot(to / std::max(away, 1e-3f), glm::vec3(ahead.x, 0, ahead.z));
            if (grid.walkable[std::size_t(cell)] && grid.watched[std::size_t(cell)] && away > 2.0f && away < 5.0f &&
                straight > straightest) {
                best = cell;
                straightest = straight;
            }
        }
        ASSERT_GE(best, 0);
        PlacePlayer(CellCentre(best), 0.0f);
        Listen(1.0);
        ASSERT_TRUE(zombie->running || zombie->over) << "it saw the player";
        for (const char* clip : {"zombieGrowl", "whistle", "openDoor", "npcAlert", "gunshot", "zombieStep"})
            EXPECT_TRUE(Heard(clip)) << clip << " was played and heard, whatever the switches";
        if (c.sound && c.effects)
            EXPECT_GT(loudest, 0.01f) << "on, the house sounds";
        else
            EXPECT_EQ(loudest, 0.0f) << "off, not a sample is mixed; sounding: " << mixed.substr(0, 200);
    }
}

}  // namespace
}  // namespace hh::test
