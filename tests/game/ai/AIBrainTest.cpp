// The brain's set-up, the spawn roll and registration, orders, turns, movement and its animation.
#include <cmath>

#include "AIFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"

namespace hh::test {
namespace {

class AIBrainTest : public AIFixture {
protected:
    AIBrainTest() { Bake(); }

    // A state machine with the four booleans the brain drives, on the NPC's own object.
    static void GiveStateMachine(AI& ai) {
        auto controller = std::make_shared<AnimatorController>();
        for (const char* name : {"Idle", "Walk", "Run", "Attacking"})
            controller->parameters.push_back({.name = name, .type = ParameterType::Bool});
        AnimatorLayer base;
        base.name = "Base";
        base.defaultState = "Stand";
        AnimatorState stand;
        stand.name = "Stand";
        base.states.push_back(stand);
        controller->layers.push_back(base);
        ASSERT_TRUE(ai.gameObject().AddComponent<Animator>().SetController(controller));
        ai.useStateMachine = true;
    }
    static std::string Pose(const AI& ai) {
        const Animator& machine = *ai.GetComponent<Animator>();
        std::string pose;
        for (const char* name : {"Idle", "Walk", "Run", "Attacking"})
            if (machine.GetBool(name)) pose += pose.empty() ? name : std::string("+") + name;
        return pose;
    }
};

TEST_F(AIBrainTest, SetUpMakesTwoQuiet3DSourcesAndTakesThePlayerFromTheCamera) {
    AI& ai = Npc("Guard", {0, 0, 0}, [](AI& npc) {
        npc.footStepVol = 0.3f;
        npc.vocalVol = 0.6f;
    });
    std::vector<AudioSource*> sources;  // the brain's own, not its weapon's
    for (AudioSource* source : ai.gameObject().GetComponents<AudioSource>())
        if (source != ai.attackComponent->Source()) sources.push_back(source);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(ai.FootstepsFx(), sources[0]);
    EXPECT_EQ(ai.vocalFx.Get(), sources[1]);
    for (const AudioSource* source : sources) {
        EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
        EXPECT_FLOAT_EQ(source->DopplerLevel(), 0.0f);
        EXPECT_FLOAT_EQ(source->MaxDistance(), 10.0f);
        EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
        EXPECT_TRUE(source->BypassEffects() && source->BypassListenerEffects() && source->BypassReverbZones());
        EXPECT_FALSE(source->PlayOnAwake());
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_FLOAT_EQ(sources[0]->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(sources[1]->Volume(), 0.6f);
    EXPECT_EQ(ai.searchMask, 1059841);
    EXPECT_EQ(ai.playerObj.Get(), player);
    EXPECT_EQ(ai.playerTransform.Get(), &player->transform);
    EXPECT_EQ(ai.weaponsComponent.Get(), weapons);
    EXPECT_EQ(ai.movementComponent.Get(), movement);
    EXPECT_FLOAT_EQ(ai.agent->acceleration, 60.0f);
    EXPECT_EQ(ai.objectWithAnims.Get(), &ai.transform()) << "an empty model object is the NPC's own";
    EXPECT_FLOAT_EQ(ai.attackedTime, -16.0f);
    EXPECT_TRUE(ai.IsRunning("StandWatch"));
    EXPECT_TRUE(ai.IsRunning("PlayFootSteps"));
    EXPECT_FALSE(ai.IsRunning("UpdateModelYaw")) << "no model of its own, no yaw task";

    // Enabled again, it sets the same two sources up again rather than piling up more.
    ai.gameObject().SetActive(false);
    ai.gameObject().SetActive(true);
    EXPECT_EQ(ai.gameObject().GetComponents<AudioSource>().size(), 3u) << "its two and its weapon's";
    EXPECT_TRUE(ai.IsRunning("StandWatch"));
}

// The roll is drawn once, before the first frame; only a roll above the chance removes the NPC,
// and the registry never reads one that is gone.
TEST_F(AIBrainTest, TheSpawnRollKeepsAboutItsChanceOfNpcsAndTheRegistryOnlyTheKept) {
    struct Case {
        float chance;
        int least, most;
    };
    for (const Case c : {Case{1.0f, 60, 60}, Case{0.5f, 18, 42}, Case{0.0f, 0, 0}}) {
        SCOPED_TRACE(c.chance);
        Random::InitState(7);
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < 60; ++i)
            made.emplace_back(Npc("Npc " + std::to_string(i), {static_cast<float>(i % 10) * 2 - 10, 0, static_cast<float>(i / 10) * 2},
                                  [&](AI& ai) { ai.randomSpawnChance = c.chance; })
                                  .gameObject());
        Frames(2);
        int kept = 0;
        for (const Ref<GameObject>& object : made) kept += object ? 1 : 0;
        EXPECT_GE(kept, c.least);
        EXPECT_LE(kept, c.most);
        int listed = 0;
        registry->ForEachNpc([&](NpcBrain&) { ++listed; });
        EXPECT_EQ(listed, kept) << "only NPCs that stayed are read";
        for (const Ref<GameObject>& object : made)
            if (object) Destroy(*object);
        Frames(1);
        registry->Npcs.clear();
    }
}

TEST_F(AIBrainTest, ARegisteredNpcDestroyedLaterIsNeverPickedOrRead) {
    AI& hunter = Npc("Hunter", {0, 0, 0}, [](AI& ai) { ai.factionNum = 2; });
    AI& prey = Npc("Prey", {3, 0, 0}, [](AI& ai) { ai.factionNum = 1; });
    Frames(2);
    ASSERT_EQ(registry->Npcs.size(), 2u);
    Destroy(prey.gameObject());
    Frames(1);
    registry->FindClosestTarget(hunter.gameObject(), hunter, hunter.transform().Position(), 30.0f, 2);
    EXPECT_EQ(hunter.TargetAIComponent.Get(), nullptr);
    GameSeconds(1.5);  // the hunter's passes walk the list with the entry gone
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(AIBrainTest, ASecondSpawnStopsTheTasksOfTheFirst) {
    WaypointGroup& route = Route("Route", {{0, 0, 6}, {6, 0, 6}});
    AI& ai = Npc("Walker", {0, 0, 0}, [&](AI& npc) { npc.waypointGroup = route; });
    ASSERT_TRUE(ai.IsRunning("Patrol"));
    const int tasks = engine->Tasks().Count();
    ai.SpawnNPC();  // as a spawner would, after the NPC's own enabling spawned it
    EXPECT_EQ(engine->Tasks().Count(), tasks) << "one set of tasks, not two";
    EXPECT_TRUE(ai.IsRunning("Patrol"));
}

TEST_F(AIBrainTest, AFirstWaypointOutsideTheRouteStandsWatchAtTheStartWithAWarning) {
    WaypointGroup& route = Route("Route", {{0, 0, 6}, {6, 0, 6}});
    for (const int first : {0, 3, -1}) {
        SCOPED_TRACE(first);
        log.Clear();
        AI& ai = Npc("Stray", {-6, 0, 0}, [&](AI& npc) {
            npc.waypointGroup = route;
            npc.firstWaypoint = first;
        });
        EXPECT_TRUE(ai.IsRunning("StandWatch"));
        EXPECT_FALSE(ai.IsRunning("Patrol"));
        EXPECT_TRUE(log.Contains("Stray")) << "the warning names the NPC";
        EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
        GameSeconds(1.0);
        EXPECT_LT(Distance(ai, {-6, 0, 0}), 0.1f);
        Destroy(ai.gameObject());
        Frames(1);
    }
}

TEST_F(AIBrainTest, AnNpcOffTheNavmeshLogsTheLineAndStaysInert) {
    AI& ai = Npc("Lost", {0, 0, 200});
    EXPECT_TRUE(log.Contains("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
                             "reposition NPC closer to navmesh."));
    EXPECT_FALSE(ai.IsRunning("StandWatch"));
    EXPECT_FALSE(ai.IsRunning("PlayFootSteps"));
}

// A turn towards a point straight down a world axis still turns; only a point straight above or
// below ends the turn at once.
TEST_F(AIBrainTest, ATurnTowardsAPointStraightAlongAnAxisTurnsAndOnlyStraightUpEndsAtOnce) {
    struct Case {
        glm::vec3 point;
        float yaw;
    };
    for (const Case c : {Case{{0, 0, -10}, 180}, Case{{10, 0, 0}, 90}, Case{{-10, 0, 0}, -90}, Case{{7, 0, 7}, 45}}) {
        SCOPED_TRACE(c.yaw);
        AI& ai = Npc("Turner", {0, 0, 0});
        Frames(1);
        ai.RotateTowardsPoint(c.point, 10.0f, 2.0f);
        EXPECT_TRUE(ai.Turning());
        GameSeconds(2.1);
        EXPECT_FALSE(ai.Turning());
        const glm::vec3 wanted{std::sin(glm::radians(c.yaw)), 0, std::cos(glm::radians(c.yaw))};
        EXPECT_GT(glm::dot(ai.transform().Forward(), wanted), std::cos(glm::radians(0.5f)));
        Destroy(ai.gameObject());
        Frames(1);
    }
    AI& ai = Npc("Turner", {0, 0, 0});
    Frames(1);
    ai.RotateTowardsPoint({0, 5, 0}, 10.0f, 2.0f);
    EXPECT_FALSE(ai.Turning()) << "straight above: no heading, the turn ends at once";
    EXPECT_FALSE(ai.IsRunning("RotateTowards"));
}

TEST_F(AIBrainTest, GoToPositionEndsARunningTurn) {
    AI& ai = Npc("Turner", {0, 0, 0});
    Frames(1);
    ai.RotateTowardsPoint({0, 0, -10}, 0.5f, 2.0f);
    Frames(3);
    ASSERT_TRUE(ai.Turning());
    ai.GoToPosition({4, 0, 0}, false);
    Frames(1);
    EXPECT_FALSE(ai.Turning());
    EXPECT_FALSE(ai.cancelRotate);
}

// The player's use action on a friend: follow, then stay; a second press within 0.5 s is not an
// order but still counts towards the joke, which plays on the 34th quick press.
TEST_F(AIBrainTest, CommandsToggleOnceWithinHalfASecondAndTheJokeComesOnThe34thQuickPress) {
    const AudioClipPtr follow = Clip("follow", 0.2f), stay = Clip("stay", 0.2f), joke = Clip("joke", 2.0f);
    AI& ai = Npc("Friend", {0, 0, -15}, [&](AI& npc) {
        npc.followOnUse = true;
        npc.followFx1 = npc.followFx2 = follow;
        npc.stayFx1 = npc.stayFx2 = stay;
        npc.jokeFx = joke;
    });
    GameSeconds(0.6);  // an order needs half a second since the last one, the level's start included
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    EXPECT_EQ(ai.vocalFx->Clip(), follow);
    GameSeconds(0.3);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer) << "0.3 s after the last order: not an order";
    EXPECT_EQ(ai.JokeCount(), 2);
    GameSeconds(0.6);
    ai.CommandNPC();  // 0.6 s after the last press: an order, and the count starts again
    EXPECT_FALSE(ai.followPlayer);
    EXPECT_EQ(ai.vocalFx->Clip(), stay);
    EXPECT_EQ(ai.StartPosition(), ai.transform().Position()) << "told to stay, it stays here";
    EXPECT_EQ(ai.JokeCount(), 0);

    GameSeconds(0.6);
    for (int press = 1; press <= 33; ++press) {
        ai.CommandNPC();
        GameSeconds(0.3);
    }
    EXPECT_NE(ai.vocalFx->Clip(), joke) << "33 quick presses: no joke yet";
    EXPECT_EQ(ai.JokeCount(), 33);
    ai.CommandNPC();
    EXPECT_EQ(ai.vocalFx->Clip(), joke) << "the 34th";
    EXPECT_EQ(ai.JokeCount(), 0);

    // While the joke plays an order is obeyed without its line.
    GameSeconds(0.6);
    const bool following = ai.followPlayer;
    ai.CommandNPC();
    EXPECT_NE(ai.followPlayer, following);
    EXPECT_EQ(ai.vocalFx->Clip(), joke);
}

TEST_F(AIBrainTest, EnemiesAndFriendsWithoutFollowOnUseIgnoreCommands) {
    AI& enemy = Npc("Enemy", {0, 0, 0}, [](AI& npc) {
        npc.factionNum = 2;
        npc.followOnUse = true;
    });
    AI& friendly = Npc("Friend", {4, 0, 0});
    GameSeconds(0.6);
    enemy.CommandNPC();
    friendly.CommandNPC();
    EXPECT_FALSE(enemy.followPlayer);
    EXPECT_FALSE(friendly.followPlayer);
}

// A follower walks at 4 units (having not run for 2 s), runs beyond 5 and stops within 2.5; its
// speed picks the animation: 0 stands, walkSpeed walks, above it runs.
TEST_F(AIBrainTest, AFollowerWalksRunsAndStopsByDistanceAndItsPoseFollowsTheSpeed) {
    AI& ai = Npc("Friend", {0, 0, 0}, [](AI& npc) {
        npc.followOnUse = true;
        npc.walkSpeed = 1.0f;
        npc.runSpeed = 6.0f;
        npc.walkStepTime = 0.5f;
        npc.runStepTime = 0.3f;
        GiveStateMachine(npc);
    });
    PlacePlayer({0, 0, -2});
    GameSeconds(2.1);  // past the level's first two seconds, which count as just having run
    ai.CommandNPC();
    ASSERT_TRUE(ai.followPlayer);
    GameSeconds(0.7);
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 0.0f) << "within 2.5 units it stands";
    EXPECT_EQ(Pose(ai), "Idle");
    EXPECT_LT(ai.StepInterval(), 0.0f);

    PlacePlayer({0, 0, -4});
    GameSeconds(0.7);
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 1.0f) << "4 units: it walks";
    EXPECT_EQ(Pose(ai), "Walk");
    EXPECT_FLOAT_EQ(ai.StepInterval(), 0.5f);

    PlacePlayer({0, 0, -20});
    GameSeconds(0.4);
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 6.0f) << "beyond 5 units: it runs";
    EXPECT_EQ(Pose(ai), "Run");
    EXPECT_FLOAT_EQ(ai.StepInterval(), 0.3f);

    // Caught up to 4 units, it keeps running for 2 s after it last started, then walks.
    ASSERT_TRUE(Until([&] { return Distance(ai, PlayerFeet()) < 4.5f; }, 5.0));
    const double caught = Now();
    PlacePlayer(ai.transform().Position() + glm::vec3(0, 0, -4));
    ai.agent->Warp(ai.transform().Position());
    GameSeconds(0.35);
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 6.0f) << "it ran less than 2 s ago";
    GameSeconds(2.4 - (Now() - caught));
    PlacePlayer(ai.transform().Position() + glm::vec3(0, 0, -4));
    GameSeconds(0.35);
    EXPECT_FLOAT_EQ(ai.SpeedAmt(), 1.0f);
}

TEST_F(AIBrainTest, ADestinationWithoutAPathStandsAndSilencesFootsteps) {
    Wall("Pen N", {0, 0, 3}, {8, 3, 0.4f});
    Wall("Pen S", {0, 0, -3}, {8, 3, 0.4f});
    Wall("Pen E", {3, 0, 0}, {0.4f, 3, 8});
    Wall("Pen W", {-3, 0, 0}, {0.4f, 3, 8});
    Bake();
    AI& ai = Npc("Penned", {0, 0, 0}, [](AI& npc) {
        npc.footSteps = {Clip("step", 0.1f)};
        npc.GoToPosition({0, 0, 20}, true);  // an order it cannot reach: outside the pen is off its mesh island
    });
    GameSeconds(1.0);
    EXPECT_LT(Distance(ai, {0, 0, 0}), 3.0f);
    EXPECT_FALSE(ai.FootstepsFx()->IsPlaying() && ai.StepInterval() > 0.0f && !ai.agent->HasPath());
}

// Farther than 40 m from the player (the crowd's far band) an NPC's state machine rests, and it
// takes up again, still holding the parameters set meanwhile, once the NPC is back within reach.
TEST_F(AIBrainTest, TheAnimationRestsBeyondFortyMetresFromThePlayerAndTakesUpAgainWithin) {
    AI& ai = Npc("Sentry", {0, 0, -20}, [](AI& npc) {
        npc.standWatch = true;
        GiveStateMachine(npc);
    });
    const Animator& machine = *ai.GetComponent<Animator>();
    PlacePlayer({0, 0, 19.5f});  // 39.5 m
    GameSeconds(0.7);
    EXPECT_TRUE(machine.Enabled());
    PlacePlayer({0, 0, 20.5f});  // 40.5 m
    GameSeconds(0.7);
    EXPECT_FALSE(machine.Enabled()) << "resting";
    EXPECT_EQ(Pose(ai), "Idle") << "its parameters still set";
    PlacePlayer({0, 0, 10});
    GameSeconds(0.7);
    EXPECT_TRUE(machine.Enabled());

    // A state machine someone else switched off stays off.
    ai.GetComponent<Animator>()->SetEnabled(false);
    GameSeconds(0.7);
    EXPECT_FALSE(machine.Enabled());
}

// A model object of its own turns by idleYaw while standing and movingYaw while moving, at most
// 180 degrees a second.
TEST_F(AIBrainTest, TheModelYawFollowsStandingAndMovingAtMost180DegreesASecond) {
    WaypointGroup& route = Route("Route", {{0, 0, 10}, {0, 0, -10}});
    GameObject* model = nullptr;
    AI& ai = Npc("Walker", {0, 0, 0}, [&](AI& npc) {
        model = &engine->CreateObject("Model");
        model->transform.SetParent(&npc.transform(), false);
        npc.objectWithAnims = model->transform;
        npc.idleYaw = 0.0f;
        npc.movingYaw = 90.0f;
        npc.waypointGroup = route;
    });
    EXPECT_TRUE(ai.IsRunning("UpdateModelYaw"));
    GameSeconds(0.25);
    EXPECT_GT(ai.YawAmt(), 0.0f);
    EXPECT_LE(ai.YawAmt(), 45.0f + 0.01f) << "at most 180 degrees a second";
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(ai.YawAmt(), 90.0f);
    EXPECT_NEAR(model->transform.LocalEulerAngles().y, 90.0f, 0.01f);
}

}  // namespace
}  // namespace hh::test
