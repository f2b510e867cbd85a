// The zombie chaser: the run, the walk back, the reach and the kill, the crawl roll and the two
// kinds' differences; and the second kind shot down.
#include <limits>

#include <glm/geometric.hpp>

#include "game/audio/SoundManager.h"
#include "game/characters/ZombieShotCompletion.h"
#include "game/core/UiManager.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "tests/game/ai/ZombieFixture.h"

namespace hh::test {
namespace {

// Drives zombies of both kinds frame by frame. Their eyes are normally off, so a test says through
// See() what is seen, steps frames and then reads the zombie's flags, agent, animator and log.
// Shooting tests arm a gun with ShotRule() and point it with AimAt().
class ZombieChaserTest : public ZombieFixture {
protected:
    // A gun of the player's with the second kind's rule on it, as the Gameplay scene arms the player.
    WeaponBehavior& ShotRule() {
        GameObject& object = engine->CreateObject("Weapon");
        WeaponBehavior& gun = object.AddComponent<WeaponBehavior>();
        gun.haveWeapon = true;
        ZombieShotCompletion::Attach(gun);
        return gun;
    }
    // The second kind as the house casts it: on the weapons' zombie layer, with hit points. The gun
    // stands 3 m behind it at chest height, aimed at its back.
    void AimAt(WeaponBehavior& gun, ZombieHandlerScript1& zombie) {
        zombie.gameObject().layer = WeaponBehavior::kZombieLayer;
        zombie.gameObject().AddComponent<DamageReceiver>().hitPoints = 100.0f;
        const glm::vec3 chest = zombie.transform().Position() + glm::vec3(0, 1.0f, 0);
        gun.transform().SetPosition(chest - 3.0f * zombie.transform().Forward());
        gun.transform().LookAt(chest);
        Frames(1);
    }
    // Each eye may be missing, since a test often builds one kind only. The flag reaches just the
    // eye that `instance` names, not every zombie of the kind, and it stays as written only while
    // that eye is switched off.
    void See(bool seen) {
        if (FOVDetection::instance) FOVDetection::instance->isInFov = seen;
        if (FOVDetection1::instance) FOVDetection1::instance->isInFov = seen;
    }
    // The first seed from `from` on whose first draw of 0..9 is even (or odd).
    static std::uint32_t SeedDrawing(bool even, std::uint32_t from = 1) {
        // The search itself uses up the draw it tests, so a caller has to seed again with the
        // result before the code under test rolls.
        for (std::uint32_t seed = from;; ++seed) {
            Random::InitState(seed);
            // With a draw of 4 the left side is true: asked for even, this seed is returned; asked
            // for odd, the search goes on to the next.
            if ((Random::Range(0, 10) % 2 == 0) == even) return seed;
        }
    }
};

// Sight is given only after one unseen frame, so the run starts in a known frame. At 1.0 m the
// reach is already met then, which shows that starting the run and checking the reach fall in
// different frames.
TEST_F(ZombieChaserTest, TheFirstFrameInViewOnlyStartsTheRunTheNextOneKills) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    PlacePlayer({0, 0, 1.0f});  // already inside the 1.2 m reach
    Frames(1);
    See(true);
    Frames(1);
    EXPECT_TRUE(zombie.running);
    EXPECT_FALSE(zombie.walking);
    EXPECT_FALSE(zombie.over) << "the frame that starts the run does not check the reach";
    EXPECT_TRUE(log.Contains("runing"));
    Frames(1);
    EXPECT_TRUE(zombie.over);
    EXPECT_FALSE(zombie.running);
    EXPECT_FALSE(zombie.walking);
}

// The player stands at the same 1.0 m as in the kill test, so only the lack of sight can keep the
// zombie from killing in these 30 frames.
TEST_F(ZombieChaserTest, OutOfViewInsideTheReachIsNoKill) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    PlacePlayer({0, 0, 1.0f});
    Frames(30);
    EXPECT_FALSE(zombie.over);
    EXPECT_FALSE(zombie.running);
    EXPECT_FALSE(movement->dead);
}

TEST_F(ZombieChaserTest, StartingTheRunSilencesTheZombieAndSpeedsItUpByKind) {
    Bake();
    struct Outcome {
        float speed;
        float arms;
        bool voice;
    };
    // Generic because the two kinds are separate classes. The arms layer is raised to 1 before the
    // run, so a weight of 0 afterwards can only mean that the run dropped it.
    const auto run = [&](auto& zombie) {
        Frames(1);
        zombie.Anim->SetLayerWeight(1, 1.0f);
        See(true);
        Frames(1);
        return Outcome{zombie.agent->speed, zombie.Anim->GetLayerWeight(1), zombie.template GetComponent<AudioSource>()->Enabled()};
    };
    // Eight metres off, far outside the 1.2 m reach, so no kill can change the speed or the arms
    // while they are being read.
    PlacePlayer({0, 0, 8});
    const Outcome first = run(Walker({0, 0, 0}));
    EXPECT_FLOAT_EQ(first.speed, 3.0f);
    EXPECT_FLOAT_EQ(first.arms, 0.0f) << "the first kind drops its arms to run";
    EXPECT_FALSE(first.voice);
    EXPECT_EQ(State(*ZombieHandlerScript::instance), "Run");
    EXPECT_TRUE(SoundManager::Instance()->IsEffectsPlaying()) << "the suspense sting";
    EXPECT_FLOAT_EQ(SoundManager::Instance()->_effectsVolume, 0.5f);

    const Outcome second = run(Shootable({4, 0, 0}));
    EXPECT_FLOAT_EQ(second.speed, 3.5f);
    EXPECT_FLOAT_EQ(second.arms, 1.0f) << "the second kind keeps its arms as they were";
    EXPECT_FALSE(second.voice);
}

TEST_F(ZombieChaserTest, LosingSightWalksOnToWhereThePlayerWasSeen) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    PlacePlayer({0, 0, 8});
    Frames(1);
    See(true);
    Frames(20);
    // Sight goes before the player moves. The other way round, a frame with the player in view at
    // the new place could change the remembered spot.
    See(false);
    PlacePlayer({8, 0, -8});  // gone while out of view
    Frames(1);
    EXPECT_TRUE(zombie.walking);
    EXPECT_FALSE(zombie.running);
    EXPECT_FLOAT_EQ(zombie.agent->speed, 2.0f);
    EXPECT_FALSE(zombie.agent->isStopped);
    EXPECT_TRUE(zombie.GetComponent<AudioSource>()->Enabled());
    EXPECT_FLOAT_EQ(zombie.Anim->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(log.Contains("sdfdsdfd"));
    EXPECT_LT(Flat(zombie.agent->Destination(), {0, 0, 8}), 0.3f) << "the last place the player was seen";
    // Five seconds at the walking speed of 2 m/s cover up to 10 m, more than the 8 m there are to
    // go. The 1.5 m allowed below has to exceed the agent's 1.2 m stopping distance, because it
    // halts short of the spot.
    GameSeconds(5.0);
    EXPECT_LT(Flat(zombie.transform().Position(), {0, 0, 8}), 1.5f) << "it walked on there";
    EXPECT_FALSE(zombie.over);
}

// The navmesh is baked, so a path would be possible; the zombie stays put because it was never
// given a destination.
TEST_F(ZombieChaserTest, AZombieThatNeverSawThePlayerGetsNoDestination) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    PlacePlayer({0, 0, 8});
    GameSeconds(3.0);
    EXPECT_FALSE(zombie.agent->HasPath());
    EXPECT_LT(Flat(zombie.transform().Position(), {0, 0, 0}), 0.05f);
}

TEST_F(ZombieChaserTest, TheKillHoldsTheViewAndMarksThePlayerDeadOneSecondLater) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0}, 0.0f, true);  // its own eye this time
    PlacePlayer({0, 0, 6});
    Frames(1);
    const bool killed = [&] {
        // At most 600 frames, so a zombie that never arrives fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 600 && !zombie.over; ++i) Frames(1);
        return zombie.over;
    }();
    ASSERT_TRUE(killed) << "the zombie ran the player down";
    const double killedAt = Now();
    EXPECT_TRUE(log.Contains("zombie is sttoped......"));
    EXPECT_TRUE(log.Contains("--1.2")) << "the stopping distance closes the line";
    EXPECT_EQ(State(zombie), "Attack");
    EXPECT_FLOAT_EQ(zombie.Anim->GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_FALSE(pauseButton->ActiveSelf());
    EXPECT_TRUE(zombie.agent->isStopped);
    EXPECT_TRUE(cameraControl->gameOver);
    EXPECT_FALSE(look->Enabled());
    const auto facing = [&] {
        // The dot product of two unit vectors is 1 when the camera looks straight at the point;
        // 0.9999 allows a little under one degree.
        const glm::vec3 toPoint = zombie.LookAtPointForGameOver->Position() - cameraControl->transform().Position();
        return glm::dot(glm::normalize(toPoint), cameraControl->transform().Forward());
    };
    EXPECT_GT(facing(), 0.9999f) << "the camera turned to the zombie in the kill frame";

    // Both things the kill took over are undone by hand. Finding them restored half a second later
    // shows that the hold is repeated after the kill frame.
    look->SetEnabled(true);
    cameraControl->transform().SetEulerAngles({0, 90, 0});  // the player tries to look away
    GameSeconds(0.5);
    EXPECT_GT(facing(), 0.9999f) << "and is held there";
    EXPECT_FALSE(look->Enabled());
    EXPECT_FALSE(movement->dead);
    // Waits are counted from the kill, not from the previous wait: half a second has gone, so this
    // one lasts about 0.48 s and ends just short of the mark.
    GameSeconds(killedAt + 0.98 - Now());
    EXPECT_FALSE(movement->dead) << "not before the second is up";
    GameSeconds(killedAt + 1.0 - Now());
    EXPECT_TRUE(movement->dead);

    // The mark is wiped so that a second one would show up during the next three seconds.
    movement->dead = false;
    GameSeconds(3.0);
    EXPECT_FALSE(zombie.GetComponent<FOVDetection>()->isInFov);
    EXPECT_TRUE(zombie.over);
    EXPECT_FALSE(zombie.running);
    EXPECT_FALSE(movement->dead) << "one kill, one mark";
    EXPECT_EQ(log.Count("zombie is sttoped......"), 1);
}

TEST_F(ZombieChaserTest, TheCrawlRollCrawlsOnEvenDrawsAndWalksTenSecondsLater) {
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    Frames(1);
    // The odd draw goes first, while no crawl is pending, so the absence of "BackToWalk" can be
    // put down to this roll.
    Random::InitState(SeedDrawing(false));
    zombie.RandomCrawl();
    Frames(1);
    EXPECT_EQ(State(zombie), "Walk") << "an odd draw does nothing";
    EXPECT_FALSE(zombie.IsInvoking("BackToWalk"));

    Random::InitState(SeedDrawing(true));
    zombie.RandomCrawl();
    Frames(1);
    EXPECT_EQ(State(zombie), "Crawl");
    // Running in the meantime changes nothing: "walk" comes ten seconds after "crawl" all the same.
    See(true);
    PlacePlayer({0, 0, 9});
    Frames(2);
    See(false);
    zombie.running = true;
    zombie.walking = true;  // neither branch fires again: only the crawl's own walk is left
    // Three frames have passed since the roll, about 0.05 s at 60 frames a second. This wait
    // brings it to about 9.95 s, still short of ten, and the next 0.15 s to about 10.1 s.
    GameSeconds(9.9);
    EXPECT_NE(State(zombie), "Walk");
    GameSeconds(0.15);
    EXPECT_EQ(State(zombie), "Walk");
}

TEST_F(ZombieChaserTest, OnlyTheFirstKindRollsItsCrawlAndPlaysThePassBy) {
    ZombieHandlerScript& first = Walker({0, 0, 0});
    ZombieHandlerScript1& second = Shootable({4, 0, 0});
    Frames(1);
    EXPECT_TRUE(first.IsInvoking("GhostCrwal"));
    EXPECT_FALSE(second.IsInvoking("GhostCrwal"));
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Silenced first, so that any effect heard afterwards comes from the call under test.
    sound->_FGAudioSource->Stop();
    Random::InitState(SeedDrawing(true));
    second.GhostCrwal();
    EXPECT_FALSE(sound->IsEffectsPlaying()) << "no pass-by for the second kind";
    Frames(1);
    EXPECT_EQ(State(second), "Crawl") << "but its roll, when something calls it";
    // Only the sound is checked here, so the generator is not seeded again for the first kind's
    // own roll.
    first.GhostCrwal();
    EXPECT_TRUE(sound->IsEffectsPlaying());

    // Left alone for a minute, only the first kind crawls: after 5 s, then every 10 s.
    sound->_FGAudioSource->Stop();
    int firstCrawls = 0;
    int secondCrawls = 0;
    // The second zombie may still be in the crawl forced above. Starting from the present states
    // keeps that crawl out of the count.
    std::string firstWas = State(first), secondWas = State(second);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        // Counts entries into the crawl, not frames spent in it: Walk, Crawl, Crawl, Walk, Crawl
        // adds two. The previous state must therefore be updated after the comparison.
        firstCrawls += State(first) == "Crawl" && firstWas != "Crawl";
        secondCrawls += State(second) == "Crawl" && secondWas != "Crawl";
        firstWas = State(first);
        secondWas = State(second);
    }
    // Rolls at 5, 15 and so on to 55 s make about six in the minute, but an odd draw gives no
    // crawl, so no exact number is expected.
    EXPECT_GT(firstCrawls, 0);
    EXPECT_EQ(secondCrawls, 0);
}

TEST_F(ZombieChaserTest, AWonLevelStopsTheAgentUnlessThePlayerIsInView) {
    Bake();
    ZombieHandlerScript& zombie = Walker({0, 0, 0});
    PlacePlayer({0, 0, 8});
    Frames(1);
    // Set by hand, since the fixture keeps the manager inactive and nothing else raises the flag.
    PlayerManager::instance->levelCompleteCheck = true;
    Frames(1);
    EXPECT_FALSE(zombie.agent->Enabled());
    See(true);
    Frames(1);
    EXPECT_TRUE(zombie.agent->Enabled()) << "the chase goes on while the player is in view";
    See(false);
    Frames(1);
    EXPECT_FALSE(zombie.agent->Enabled());
}

TEST_F(ZombieChaserTest, TheEyeWatchesTheZombieOfItsKindCreatedLast) {
    ZombieHandlerScript& older = Walker({-3, 0, 0});
    ZombieHandlerScript& newer = Walker({3, 0, 0});
    EXPECT_EQ(ZombieHandlerScript::instance.Get(), &newer);
    // The older zombie's catch must not blind the newer one's eye, which follows `instance`, the
    // zombie made last.
    older.over = true;
    Frames(1);
    FOVDetection& eye = *newer.GetComponent<FOVDetection>();
    // This test needs the real eye, which the fixture switched off. The player stands 6 m straight
    // ahead, inside its 10 m radius and 45 degree angle.
    eye.SetEnabled(true);
    PlacePlayer({3, 0, 6});
    Frames(1);
    EXPECT_TRUE(eye.isInFov) << "the older zombie's catch is not seen";
    newer.over = true;
    Frames(1);
    EXPECT_FALSE(eye.isInFov);
}

TEST_F(ZombieChaserTest, AShotDropsTheSecondKind) {
    Bake();
    ZombieHandlerScript1& zombie = Shootable({0, 0, 0});
    PlacePlayer({0, 0, 8});
    Frames(1);
    See(true);
    Frames(5);
    WeaponBehavior& gun = ShotRule();
    AimAt(gun, zombie);
    gun.Fire();
    ASSERT_TRUE(log.Contains("shoot"));
    GameSeconds(0.5);  // the run's blend ends first
    EXPECT_EQ(State(zombie), "Dying");
    EXPECT_FALSE(zombie.Enabled());
    EXPECT_FALSE(zombie.GetComponent<FOVDetection1>()->Enabled());
    EXPECT_FALSE(zombie.agent->Enabled());
    EXPECT_FALSE(zombie.GetComponent<AudioSource>()->Enabled());
    const glm::vec3 fell = zombie.transform().Position();
    // Within the 1.2 m reach, where a zombie still hunting could kill.
    PlacePlayer({0, 0, 1});
    GameSeconds(3.0);
    EXPECT_FALSE(zombie.over) << "a fallen zombie kills nobody";
    EXPECT_LT(Flat(zombie.transform().Position(), fell), 0.01f);
}

// The shot decides the level for its completion at once: a failure raised inside the five seconds
// (a kill by a zombie of the first kind) is dropped, and the completion comes once, five seconds on.
TEST_F(ZombieChaserTest, AFailureInsideTheShotsDelayIsDroppedAndTheLevelCompletesOnce) {
    Bake();
    ZombieHandlerScript1& zombie = Shootable({0, 0, 0});
    GameObject& hubObject = engine->CreateObject("UiManager");
    UiManager& hub = hubObject.AddComponent<UiManager>();
    int completions = 0;
    int failures = 0;
    hub.OnLevelCompleted.AddListener([&] { ++completions; });
    hub.OnLevelFailed.AddListener([&] { ++failures; });
    Frames(1);
    WeaponBehavior& gun = ShotRule();
    AimAt(gun, zombie);
    gun.Fire();
    ASSERT_TRUE(log.Contains("shoot"));
    GameSeconds(1.0);
    UiManager::RaiseLevelFailed();
    // Fired one second after the first shot, so a completion of its own would come at about six
    // seconds.
    gun.Fire();  // firing on at the fallen zombie
    // Counted from the first shot, this ends at 4.9 s and the next wait at 5.1 s, on either side
    // of the five seconds. The 6 s after that run well past the time a second completion would
    // need.
    GameSeconds(3.9);
    EXPECT_EQ(completions, 0);
    GameSeconds(0.2);
    EXPECT_EQ(completions, 1);
    GameSeconds(6.0);
    EXPECT_EQ(completions, 1) << "a second shot at the fallen zombie schedules nothing more";
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(log.Contains("The level is won; its failure is dropped"));
}

TEST_F(ZombieChaserTest, TheKillLineWritesNumbersInTheirShortForm) {
    // The float nearest 1.2 is not exactly 1.2; the kill line's "--1.2" relies on the short form.
    EXPECT_EQ(LogNumber(1.2f), "1.2");
    EXPECT_EQ(LogNumber(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(LogNumber(0.0f), "0");
}

}  // namespace
}  // namespace hh::test
