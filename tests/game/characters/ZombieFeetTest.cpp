// A running zombie is heard where it runs: its feet step on a 3D source of their own while it runs,
// and never while it walks, after its kill or once shot down; the steps obey the sound switches
// (played silently when off, so the captions keep them) and the captions say from which side.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/audio/SoundManager.h"
#include "game/characters/ZombieFeet.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/CaptionBar.h"
#include "tests/game/ai/ZombieFixture.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

// Plays a zombie's running footsteps on a looped-back audio system and checks when they sound,
// where, how loudly and how they are captioned. Most tests build a bare scene, set the zombie's
// sight flag by hand and step game time a frame at a time, watching the feet's own source or the
// list of heard voices. The two differ: a step with the sound switched off is still a heard voice,
// though its source does not play. The caption test at the end loads a real level instead and lets
// the zombie see the player for itself.
class ZombieFeetTest : public ZombieFixture {
protected:
    ZombieFeetTest() {
        audio = &engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
        ears = &cameraControl->gameObject().AddComponent<AudioListener>();
    }
    // Sets the flag directly instead of going through the view cone, on whichever of the two kinds
    // has an instance, so the tests need not say which kind they run.
    void See(bool seen) {
        if (FOVDetection::instance) FOVDetection::instance->isInFov = seen;
        if (FOVDetection1::instance) FOVDetection1::instance->isInFov = seen;
    }
    // The zombie's feet, with a step short enough that each one is told apart from the next.
    ZombieFeet& Feet(Component& zombie) {
        // The step is swapped for 0.05 s of silence because steps come about 0.3 s apart: the
        // source falls quiet between two of them, and StepsIn can count each start.
        ZombieFeet& feet = AddZombieFeet(zombie.gameObject());
        feet.step = Silence("zombieStep", 0.05f);
        feet.lunge = nullptr;  // the kill's own test gives it one
        return feet;
    }
    // Steps that start within the next `seconds` of game time.
    int StepsIn(const ZombieFeet& feet, double seconds) {
        int steps = 0;
        // Starting from the present state keeps a step already sounding when the window opens from
        // being counted as a new one.
        bool was = feet.source->IsPlaying();
        // The small slack absorbs rounding in the summed frame times, which could otherwise let
        // one extra frame into the window.
        for (const double end = Now() + seconds; Now() < end - 1e-9;) {
            Frames(1);
            const bool now = feet.source->IsPlaying();
            steps += now && !was;
            was = now;
        }
        return steps;
    }
    // Voices without a clip are dropped before the name is read. Silent voices stay in the list,
    // so a caller that cares must look at `audible`.
    std::vector<HeardVoice> Heard(const std::string& clip) const {
        std::vector<HeardVoice> heard = audio->HeardVoices();
        std::erase_if(heard, [&](const HeardVoice& voice) { return !voice.clip || voice.clip->Name() != clip; });
        return heard;
    }
    std::vector<HeardVoice> Steps() const { return Heard("zombieStep"); }

    // Neither is owned here: the engine holds the audio system, the camera's object the listener.
    AudioSystem* audio = nullptr;
    AudioListener* ears = nullptr;
};

TEST_F(ZombieFeetTest, TheFeetStepAtARunnersPaceOnlyWhileTheZombieRuns) {
    Bake();
    struct Case {
        const char* kind;
        bool second;
        // With a stride of one metre, 3 m/s gives a step every 0.33 s, so 6 in two seconds, and
        // 3.5 m/s gives 7; the upper bound allows one more for a step that falls at the window's
        // edge.
        int leastSteps, mostSteps;  // in two seconds of running
    };
    for (const Case& c : {Case{"first kind, 3 m/s", false, 6, 7}, Case{"second kind, 3.5 m/s", true, 7, 8}}) {
        SCOPED_TRACE(c.kind);
        // Far enough that the run cannot end in a kill: at 3.5 m/s two seconds cover 7 of the 16
        // metres.
        PlacePlayer({0, 0, 16});
        // Only the chosen branch is evaluated, so each case makes one zombie. The cast gives both
        // branches one type, and `running` below casts back by the same flag.
        Component& zombie = c.second ? static_cast<Component&>(Shootable({0, 0, 0})) : Walker({0, 0, 0});
        const auto running = [&] {
            return c.second ? static_cast<ZombieHandlerScript1&>(zombie).running
                            : static_cast<ZombieHandlerScript&>(zombie).running;
        };
        ZombieFeet& feet = Feet(zombie);
        EXPECT_EQ(StepsIn(feet, 2.0), 0) << "a walking zombie's feet are quiet";
        See(true);
        const int steps = StepsIn(feet, 2.0);
        ASSERT_TRUE(running());
        EXPECT_GE(steps, c.leastSteps) << "quick: a stride of a metre at its run speed";
        EXPECT_LE(steps, c.mostSteps);
        EXPECT_FALSE(zombie.GetComponent<AudioSource>()->Enabled()) << "its own voice is off while it runs";
        EXPECT_TRUE(feet.source->Enabled()) << "the feet are a source of their own";
        See(false);
        EXPECT_EQ(StepsIn(feet, 2.0), 0) << "back to walking, quiet again";
        EXPECT_TRUE(zombie.GetComponent<AudioSource>()->Enabled());
        // Both cases share one scene, so the first zombie is put away before the second is made.
        zombie.gameObject().SetActive(false);
    }
}

TEST_F(ZombieFeetTest, TheKillIsOneLungeAndNoStepAfterItAndAShotZombieNeither) {
    Bake();
    ZombieHandlerScript& killer = Walker({0, 0, 0});
    ZombieFeet& killerFeet = Feet(killer);
    killerFeet.lunge = Silence("zombieAttack", 0.05f);
    PlacePlayer({0, 0, 1.0f});  // inside the reach
    Frames(1);
    See(true);
    int lunges = 0;  // lunges begun: heard in a frame and not in the one before
    bool heard = false;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        const std::vector<HeardVoice> lunge = Heard("zombieAttack");
        lunges += !lunge.empty() && !heard;
        heard = !lunge.empty();
        // The guard matters: front() on an empty list is undefined.
        if (heard) EXPECT_LT(glm::distance(lunge.front().position, killer.transform().Position()), 0.5f);
    }
    ASSERT_TRUE(killer.over);
    EXPECT_EQ(lunges, 1) << "the lunge is heard once, at the zombie, as it reaches the player";
    EXPECT_EQ(StepsIn(killerFeet, 3.0), 0) << "the kill ends the run";
    EXPECT_TRUE(Heard("zombieAttack").empty()) << "and the lunge is not given again";
    killer.gameObject().SetActive(false);
    // Clears the flag so that the next zombie does not start out already seen.
    See(false);

    ZombieHandlerScript1& shot = Shootable({10, 0, 0});
    ZombieFeet& shotFeet = Feet(shot);
    PlacePlayer({10, 0, 16});
    Frames(1);
    See(true);
    // Steps must be heard before the shot, or the silence checked after it would prove nothing.
    ASSERT_GT(StepsIn(shotFeet, 1.0), 0);
    // As a shot from the player's gun leaves it: its chaser switched off, its run flag as it was.
    shot.SetEnabled(false);
    shot.GetComponent<AudioSource>()->SetEnabled(false);
    // The run flag still stands after the shot, so the feet cannot go by that flag alone: they
    // must also fall quiet when the chaser is off.
    ASSERT_TRUE(shot.running);
    EXPECT_EQ(StepsIn(shotFeet, 3.0), 0) << "a fallen zombie runs no more";
}

TEST_F(ZombieFeetTest, TheStepsAreHeardAtTheZombieAndFallOffWithDistance) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    AddZombieFeet(zombie.gameObject());  // the game's own step
    PlacePlayer({0, 0, 16});
    Frames(1);
    See(true);
    // Moves the listener first and then runs frames, so the voice returned was heard from the new
    // place. At 3 m/s a step comes every 0.33 s, well within 30 frames at 60 a second.
    const auto heardNow = [&](const glm::vec3& listenerAt) {
        ears->transform().SetPosition(listenerAt);
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            if (const std::vector<HeardVoice> steps = Steps(); !steps.empty()) return steps.back();
        }
        // A non-fatal failure, since the fatal assertions return without a value and cannot be
        // used in a lambda that returns one.
        ADD_FAILURE() << "no step heard";
        return HeardVoice{};
    };
    const HeardVoice near = heardNow(zombie.transform().Position() + glm::vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(near.spatialBlend, 1.0f) << "a sound in the house, not in the head";
    EXPECT_LT(glm::distance(near.position, zombie.transform().Position()), 0.1f) << "at the zombie's feet";
    EXPECT_TRUE(near.audible);
    // Half a second at 3 m/s carries the zombie 1.5 m, which is what lets the two step positions
    // be told more than a metre apart below.
    GameSeconds(0.5);
    const HeardVoice far = heardNow(zombie.transform().Position() + glm::vec3(8, 0, 0));
    EXPECT_LT(glm::distance(far.position, zombie.transform().Position()), 0.1f) << "it moves with the zombie";
    EXPECT_GT(glm::distance(far.position, near.position), 1.0f);
    EXPECT_GT(near.loudness, 0.4f);
    EXPECT_LT(far.loudness, 0.2f);
    EXPECT_GE(far.loudness, 0.1f) << "eight metres off, still loud enough to caption";
    for (const HeardVoice& voice : audio->HeardVoices())
        EXPECT_NE(voice.clip->Name(), "growl") << "its voice is off while it runs";
}

TEST_F(ZombieFeetTest, WithTheSoundOrTheEffectsOffTheStepsArePlayedSilently) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    ZombieFeet& feet = Feet(zombie);
    PlacePlayer({0, 0, 16});
    Frames(1);
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    struct Case {
        const char* what;
        bool sounds, effects, audible;
    };
    // Seen once, the zombie runs through all three cases: at most about 0.6 s each, some 5.4 m in
    // all, so it stays clear of the player 16 m away.
    See(true);
    for (const Case& c : {Case{"effects off", true, false, false}, Case{"sound off", false, true, false},
                          Case{"both on", true, true, true}}) {
        SCOPED_TRACE(c.what);
        sound->SetEnableSounds(c.sounds);
        sound->SetEffectsEnabled(c.effects);
        std::vector<HeardVoice> heard;
        // Waits on the heard voices and not on StepsIn, which watches the source and would count
        // nothing while a switch is off.
        for (int frame = 0; frame < 30 && heard.empty(); ++frame) {
            Frames(1);
            heard = Steps();
        }
        ASSERT_FALSE(heard.empty()) << "the step is still told";
        EXPECT_EQ(heard.back().audible, c.audible);
        EXPECT_EQ(feet.source->IsPlaying(), c.audible) << "and mixed only with both switches on";
        // A voice left over from this case would be taken for the next one's step and judged by
        // the wrong switches.
        GameSeconds(0.1);  // past the short step
    }
}

// In the house: a zombie that runs at the player from behind is captioned from behind.
class ZombieFeetCaptionTest : public ZombieLevelsFixture {
protected:
    // The systems and the captions setting are in place before Start loads the level.
    ZombieFeetCaptionTest() {
        engine->AddSystem<Screen>();
        engine->AddSystem<AudioSystem>(AudioOutput::Loopback);
        Settings::SetInt("Captions", 1);
    }
    std::vector<std::string> Lines() const {
        const GameObject* captions = Find("SoundCaptions");
        return captions ? captions->GetComponent<CaptionBar>()->Lines() : std::vector<std::string>{};
    }
    bool Shows(const std::string& line) const {
        // Kept in a local because Lines() returns a new vector each time; iterators from two calls
        // could not be compared.
        const std::vector<std::string> lines = Lines();
        return std::ranges::find(lines, line) != lines.end();
    }
};

TEST_F(ZombieFeetCaptionTest, ARunningZombieIsCaptionedWithTheSideItComesFrom) {
    struct Case {
        float yaw;
        const char* line;
    };
    // The player two and a half metres east of level 2's zombie, which faces them.
    for (const Case& c : {Case{90.0f, "Running footsteps, behind"}, Case{0.0f, "Running footsteps, left"}}) {
        SCOPED_TRACE(c.line);
        // Loading the level again for each case puts the zombie back at its post, not yet running;
        // its pointer is fetched anew afterwards.
        Start(2);
        ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
        ASSERT_NE(zombie, nullptr);
        // Seen from the player the zombie is 2.4 m towards -x and 1 m towards +z. Yaw 90 faces +x,
        // which puts it behind; yaw 0 faces +z, which puts it mostly to the left.
        PlacePlayer(zombie->transform().Position() + glm::vec3(2.4f, 0, -1.0f), c.yaw);
        Until([&] { return zombie->running; }, 1.0);
        // Until also returns when its time runs out, so the condition is checked again after it.
        ASSERT_TRUE(zombie->running);
        Until([&] { return Shows(c.line); }, 1.0);
        EXPECT_TRUE(Shows(c.line)) << (Lines().empty() ? "no line" : Lines().front());
        EXPECT_EQ(log.Count(std::string("Caption: ") + c.line), 1);
    }
}

}  // namespace
}  // namespace hh::test
