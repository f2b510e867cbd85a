// The hittable teacher, the kid who follows the player and the cut scene's pose per level.
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/characters/BeatTeacher.h"
#include "game/characters/CharacterAnimations.h"
#include "game/characters/Companion.h"
#include "game/core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneRegistry.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

// Drives the hittable teacher, the kid who joins the player and the cut scene's placement in small
// scenes built by hand, with silent clips of known length as their sounds. Each fixture's
// constructor makes the objects its tests share, and the helpers Part, Kid and CutScene add the
// component under test with its fields filled in. A test then taps, moves or flags something, lets
// game time pass, and reads back counts, animator states, audio flags and the log. Kid and
// CutScene choose the level and wire everything before they switch their object on, so the
// component starts with its inputs in place.
AudioClipPtr Silence(const std::string& name, float seconds) {
    // At 1000 samples a second a clip of 0.1 s holds 100 samples, so its length follows directly
    // from `seconds`.
    return AudioClip::FromSamples(name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

// Two parts of one teacher: both drive the same animator, voice and whistle, while each keeps a
// hit count of its own.
class TeacherTest : public GameFixture {
protected:
    TeacherTest() {
        GameObject& teacher = engine->CreateObject("Teacher");
        GameObject& model = engine->CreateObject("Model");
        model.transform.SetParent(&teacher.transform, false);
        animator = &AddCharacterController(model, "teacher");
        voice = &teacher.AddComponent<AudioSource>();
        whistle = &teacher.AddComponent<AudioSource>();
        whistle->SetClip(Silence("whistle", 2.0f));
        whistle->SetLoop(true);
        head = &Part("Head", BeatTeacher::BodyPart::head);
        body = &Part("Body", BeatTeacher::BodyPart::body);
        Frames(1);
    }
    BeatTeacher& Part(const std::string& name, BeatTeacher::BodyPart which) {
        GameObject& object = engine->CreateObject(name);
        auto& part = object.AddComponent<BeatTeacher>();
        part.teacherAnimator = *animator;
        part.bodyPart = which;
        part.SoundToPlay = Silence("hit", 0.1f);
        part.dead = Silence("dead", 1.0f);
        part.source = *voice;
        part.wistleSource = *whistle;
        return part;
    }
    // Taps `part` `times` times, each once its half-second cool-down is over.
    void Tap(BeatTeacher& part, int times) {
        // The wait follows the last tap too, so the caller may tap again at once; Tap(part, 7)
        // takes 3.5 s of game time.
        for (int i = 0; i < times; ++i) {
            part.OnTap();
            GameSeconds(0.5);
        }
    }
    // During a transition this names the state being entered, so a test can see a change one frame
    // after the tap that caused it.
    std::string State() const {
        return animator->IsInTransition(0) ? animator->NextStateName(0) : animator->CurrentStateName(0);
    }

    Animator* animator = nullptr;
    AudioSource* voice = nullptr;
    AudioSource* whistle = nullptr;
    BeatTeacher* head = nullptr;
    BeatTeacher* body = nullptr;
};

// The count belongs to the part, not to the teacher: 4 + 4 taps leave her up, three more bring the
// head to 7, and the next one fells her. Only the head's count returns to 0.
TEST_F(TeacherTest, TheEighthTapOnOnePartKnocksHerDown) {
    Tap(*head, 4);
    Tap(*body, 4);
    EXPECT_EQ(head->HitCount(), 4);
    EXPECT_EQ(body->HitCount(), 4);
    EXPECT_EQ(log.Count("head hit"), 4);
    EXPECT_EQ(log.Count("body hit"), 4);
    EXPECT_NE(State(), "dead") << "eight taps, but four on each part";
    Tap(*head, 3);
    EXPECT_NE(State(), "dead");
    head->OnTap();  // the head's eighth
    Frames(1);
    EXPECT_EQ(State(), "dead");
    EXPECT_EQ(head->HitCount(), 0) << "the count starts again";
    EXPECT_EQ(body->HitCount(), 4);
}

// The second tap comes at 0.45 s and is ignored; the third, at 0.51 s, counts. It is only 0.06 s
// after the ignored tap, so an ignored tap must not start the cool-down afresh.
TEST_F(TeacherTest, TapsInTheCoolDownAreNeitherHitsNorCounted) {
    head->OnTap();
    GameSeconds(0.45);
    head->OnTap();
    EXPECT_EQ(head->HitCount(), 1);
    EXPECT_EQ(log.Count("head hit"), 1);
    GameSeconds(0.06);
    head->OnTap();
    EXPECT_EQ(head->HitCount(), 2);
}

// Measured from the eighth tap: the 0.1 s hit sound is long over at 1.95 s, the dead sound is
// playing at 2.05 s, a tap at 4.85 s is refused and one at 5.05 s counts. That last one is the
// first of a new count.
TEST_F(TeacherTest, TheDeadSoundComesTwoSecondsAfterTheFallAndTheNextHitFiveSeconds) {
    Tap(*body, 7);
    body->OnTap();
    EXPECT_TRUE(voice->IsPlaying()) << "the hit sound, twice";
    GameSeconds(1.95);
    EXPECT_FALSE(voice->IsPlaying());
    GameSeconds(0.1);
    EXPECT_TRUE(voice->IsPlaying()) << "the dead sound";
    GameSeconds(2.8);  // 4.85 s after the eighth tap
    body->OnTap();
    EXPECT_EQ(log.Count("body hit"), 8) << "still down";
    GameSeconds(0.2);
    body->OnTap();
    EXPECT_EQ(log.Count("body hit"), 9);
    EXPECT_EQ(body->HitCount(), 1);
}

TEST_F(TeacherTest, TheWhistleSoundsOnlyWhileSheStandsIdle) {
    EXPECT_FALSE(whistle->Mute());
    head->OnTap();
    GameSeconds(0.3);
    EXPECT_TRUE(whistle->Mute());
    GameSeconds(3.0);
    // CurrentStateName rather than State(): mid-transition State() would already say idle before
    // she has got there.
    EXPECT_EQ(animator->CurrentStateName(0), "idle");
    EXPECT_FALSE(whistle->Mute()) << "back as soon as she stands idle again";
}

TEST_F(TeacherTest, ATapOnTheHeadsColliderHitsTheHead) {
    auto& world = engine->AddSystem<PhysicsWorld>();
    (void)world;
    // The ball's centre lies 3 m ahead of the ray's start at the same height, so with a radius of
    // 0.3 the ray meets it at 2.7 m.
    auto& ball = head->gameObject().AddComponent<SphereCollider>();
    ball.radius = 0.3f;
    head->transform().SetPosition({0, 1.6f, 3});
    // No frame runs between the move and the tap, so the head's new position has to be handed to
    // physics here.
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::Tap({0, 1.6f, 0}, {0, 0, 1}), &ball);
    EXPECT_EQ(head->HitCount(), 1);
}

TEST_F(TeacherTest, BackAsksForAnAdvertAndGoesToTheMainMenu) {
    SceneRegistry registry;
    // The builder captures `name` by value because it runs after this loop's variable is gone.
    for (const char* name : {"MainMenu", "Gameplay"})
        registry.Add(name, [name](Scene& scene) { scene.CreateObject(std::string(name) + " marker"); });
    engine->AddSystem<SceneLoader>(*engine, std::move(registry));
    engine->CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
    head->OnBackButton();
    Frames(2);
    EXPECT_EQ(log.Count("Advert: interstitial requested"), 1);
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
}

// The kid on a floor with its navmesh, its join volume, and the player who comes by.
class CompanionTest : public GameFixture {
protected:
    // The floor is 1 m thick and centred at -0.5, so its top is at y = 0; a 1.8 m capsule centred
    // at 0.9 stands exactly on it. The floor must exist before the bake.
    CompanionTest() {
        GameObject& floor = engine->CreateObject("Floor");
        floor.transform.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {30, 1, 30};
        state = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        runButton = &engine->CreateObject("RunButton");
        player = &Walker("Player", "Player", {0, 0.9f, 8});
        movement = &player->AddComponent<PlayerMovement>();
        // With the component off, `moving` is set by the test alone.
        movement->SetEnabled(false);
        stranger = &Walker("Stranger", "Untagged", {6, 0.9f, 8});
        // EXPECT because GoogleTest's ASSERT macros can't be used in a constructor.
        EXPECT_TRUE(nav.BakeFromScene());
    }
    // Something that walks about with a collider of its own; moved by hand.
    GameObject& Walker(const std::string& name, const std::string& tag, glm::vec3 at) {
        GameObject& object = engine->CreateObject(name);
        object.tag = tag;
        object.transform.SetPosition(at);
        auto& capsule = object.AddComponent<CharacterMover>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        return object;
    }
    // Puts a kid at the origin for `level`. The level is set first and the object stays inactive
    // until the target, animator and button are wired.
    Companion& Kid(int level) {
        state->SelectedLevel = level;
        GameObject& kid = engine->CreateObject("Kid");
        kid.SetActive(false);
        auto& agent = kid.AddComponent<NavMeshAgent>();
        // Different from the 1.0 that joining sets, so the change can be seen.
        agent.speed = 3.0f;
        agent.stoppingDistance = 1.5f;
        agent.updateRotation = false;  // the kid faces the way the player faces
        // The join volume: a walker at x = 0.5 is inside its 1.5 m radius, one waiting at z = 8 is
        // well outside.
        auto& near = kid.AddComponent<SphereCollider>();
        near.radius = 1.5f;
        near.center = {0, 0.9f, 0};
        near.isTrigger = true;
        near.excludeFromNavMesh = true;
        GameObject& model = engine->CreateObject("Model");
        model.transform.SetParent(&kid.transform, false);
        auto& companion = kid.AddComponent<Companion>();
        companion.target = player->transform;
        companion.KidAnimation = AddCharacterController(model, "kid");
        companion.RunButton = *runButton;
        kid.SetActive(true);
        Frames(2);
        return companion;
    }
    std::string State(const Companion& kid) const {
        const Animator& a = *kid.KidAnimation;
        return a.IsInTransition(0) ? a.NextStateName(0) : a.CurrentStateName(0);
    }

    // These two systems are made before the constructor's body runs, so the floor and walkers are
    // created with physics present and the navmesh ready to bake.
    PhysicsWorld& world = engine->AddSystem<PhysicsWorld>();
    NavMeshSystem& nav = engine->AddSystem<NavMeshSystem>(NavBakeSettings{.agentRadius = 0.3f, .cellSize = 0.2f});
    GameManager* state = nullptr;
    GameObject* runButton = nullptr;
    GameObject* player = nullptr;
    GameObject* stranger = nullptr;
    PlayerMovement* movement = nullptr;
};

TEST_F(CompanionTest, TheKidNeverJoinsInTheFirstLevel) {
    Companion& kid = Kid(1);
    EXPECT_FALSE(runButton->ActiveSelf()) << "hidden wherever a kid is";
    // The same spot makes the kid join in level 3, so here only the level can hold it back.
    player->transform.SetPosition({0.5f, 0.9f, 0});
    GameSeconds(1.0);
    EXPECT_FALSE(kid.check);
}

// The stranger has the same capsule as the player and differs in its tag, "Untagged" against
// "Player".
TEST_F(CompanionTest, OnlyThePlayerMakesTheKidJoinAndOnlyOnce) {
    Companion& kid = Kid(3);
    EXPECT_FALSE(runButton->ActiveSelf());
    stranger->transform.SetPosition({0.5f, 0.9f, 0});
    GameSeconds(0.5);
    EXPECT_FALSE(kid.check) << "not for a stranger";
    stranger->transform.SetPosition({6, 0.9f, 8});
    player->transform.SetPosition({0.5f, 0.9f, 0});
    GameSeconds(0.5);
    EXPECT_TRUE(kid.check);
    EXPECT_FLOAT_EQ(kid.agent->speed, 1.0f);
    // A marker value: if joining ran again on the second entry, it would put the speed back to
    // 1.0.
    kid.agent->speed = 2.5f;
    // Out of the volume and back in, to make a real second entry.
    player->transform.SetPosition({0, 0.9f, 8});
    GameSeconds(0.3);
    player->transform.SetPosition({0.5f, 0.9f, 0});
    GameSeconds(0.3);
    EXPECT_FLOAT_EQ(kid.agent->speed, 2.5f) << "a second entry changes nothing";
}

TEST_F(CompanionTest, TheKidFollowsFacingAsThePlayerFacesAndWalksAsThePlayerWalks) {
    Companion& kid = Kid(2);
    player->transform.SetPosition({0.5f, 0.9f, 0});
    GameSeconds(0.2);
    ASSERT_TRUE(kid.check);
    EXPECT_EQ(State(kid), "idle");
    player->transform.SetPosition({0, 0.9f, 6});
    player->transform.SetEulerAngles({0, 135, 0});
    movement->moving = true;
    Frames(1);
    EXPECT_TRUE(kid.walking);
    EXPECT_EQ(State(kid), "walk");
    // Two unit vectors differ by almost nothing only when they point the same way.
    EXPECT_LT(glm::length(kid.transform().Forward() - player->transform.Forward()), 1e-4f) << "the player's facing";
    // From the origin to 1.5 m short of z = 6 is about 4.5 m, so even a speed of 1.0 arrives
    // within 6 s.
    GameSeconds(6.0);
    const glm::vec3 at = kid.transform().Position();
    // Height is left out, since the player's position is its capsule's centre, 0.9 m above the
    // floor.
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(0, 6)), 1.5f, 0.3f) << "followed to its stopping distance";
    movement->moving = false;
    Frames(1);
    EXPECT_FALSE(kid.walking);
    EXPECT_EQ(State(kid), "idle");
}

class CutSceneTest : public GameFixture {
protected:
    CutSceneTest() {
        state = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        teacher = &engine->CreateObject("Teacher");
        GameObject& clips = engine->CreateObject("Clips");
        // The shared instance is set by hand, and before any cut scene starts, so that the sting
        // has a clip to play.
        AudioClipsSource::Instance = clips.AddComponent<AudioClipsSource>();
        AudioClipsSource::Instance->gameOver = Silence("gameOver", 2.0f);
    }
    // Starts the scene object at (-1, 0, -1), where no pose lies, so a test can tell being placed
    // from being left alone. It is switched on only once the poses and the teacher are set.
    CutScenePosition& CutScene(int level, int poses) {
        state->SelectedLevel = level;
        GameObject& scene = engine->CreateObject("CutScene");
        scene.SetActive(false);
        scene.transform.SetPosition({-1, 0, -1});
        auto& placement = scene.AddComponent<CutScenePosition>();
        for (int i = 0; i < poses; ++i) {
            Transform& pose = engine->CreateObject("Pose " + std::to_string(i + 1)).transform;
            // Pose n stands at x = n and is turned 10n degrees, so the position and the angle each
            // reveal which pose was taken.
            pose.SetPosition({float(i + 1), 0, 2});
            pose.SetEulerAngles({0, 10.0f * float(i + 1), 0});
            placement.CutScenePositions.emplace_back(pose);
        }
        placement.Orignalteacher = *teacher;
        scene.SetActive(true);
        Frames(1);
        return placement;
    }
    GameManager* state = nullptr;
    GameObject* teacher = nullptr;
};

// Level 4 takes index 3, which is "Pose 4": x = 4 and 40 degrees.
TEST_F(CutSceneTest, LevelNTakesPoseNMinusOneHidesTheTeacherAndPlaysTheSting) {
    CutScenePosition& scene = CutScene(4, 10);
    EXPECT_LT(glm::distance(scene.transform().Position(), glm::vec3(4, 0, 2)), 1e-4f);
    EXPECT_NEAR(scene.transform().EulerAngles().y, 40.0f, 1e-3f);
    EXPECT_FALSE(teacher->ActiveSelf());
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::Instance()->IsEffectsPlaying()) << "the game-over sting";
}

// Level 7 would need index 6, but five poses end at index 4. The object stays at (-1, 0, -1), and
// a warning gives the level and the number of poses.
TEST_F(CutSceneTest, ALevelWithoutAPoseKeepsThePoseItHas) {
    CutScenePosition& scene = CutScene(7, 5);
    EXPECT_LT(glm::distance(scene.transform().Position(), glm::vec3(-1, 0, -1)), 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no cut-scene pose for level 7 among 5"));
    EXPECT_FALSE(teacher->ActiveSelf()) << "the rest of the start still happens";
}

}  // namespace
}  // namespace hh::test
