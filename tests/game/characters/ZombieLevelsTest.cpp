// The zombies, the teacher, the kid and the cut scene in the house, played in the real Gameplay
// scene: a zombie that sees the player runs at them and fails the level three seconds after its
// kill; a player who keeps out of its cone lives; a shot on the second kind completes its level.
#include <string>

#include <glm/geometric.hpp>

#include "game/ai/FOVDetection.h"
#include "game/characters/BeatTeacher.h"
#include "game/characters/Companion.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/HouseBuilder.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/kits/paths/PathWalker.h"
#include "tests/game/characters/ZombieLevelsFixture.h"

namespace hh::test {
namespace {

class ZombieLevelsTest : public ZombieLevelsFixture {};

TEST_F(ZombieLevelsTest, AZombieThatSeesThePlayerKillsThemAndTheLevelFailsThreeSecondsLater) {
    Start(2);
    ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
    ASSERT_NE(zombie, nullptr) << "level 2's zombie stands in the bedroom";
    EXPECT_FALSE(ZombieHandlerScript1::instance) << "the second kind belongs to level 5";
    // In the bedroom, four metres in front of it.
    PlacePlayer(zombie->transform().Position() + glm::vec3(4.0f, 0, 0) * 0.6f + glm::vec3(0, 0, -1.0f), 270.0f);
    const double seen = Until([&] { return zombie->running; }, 1.0);
    ASSERT_TRUE(zombie->running) << "it saw the player";
    const double killed = Until([&] { return zombie->over; }, 10.0);
    ASSERT_TRUE(zombie->over) << "and ran them down";
    EXPECT_LT(killed - seen, 5.0);
    EXPECT_FALSE(Find("PauseButton")->ActiveSelf());
    EXPECT_FALSE(FailedShown());
    const double failed = Until([&] { return FailedShown(); }, 4.0);
    ASSERT_TRUE(FailedShown());
    EXPECT_NEAR(failed - killed, 3.0, 0.05) << "one second to the dead mark, two to the failure";
    EXPECT_EQ(log.Count("LEVEL Failed SCRIPT ENTRY"), 1);
}

TEST_F(ZombieLevelsTest, APlayerWhoKeepsOutOfTheConeIsNeverKilled) {
    Start(2);
    ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
    ASSERT_NE(zombie, nullptr);
    // Behind it, a metre and a half away, for twenty seconds.
    PlacePlayer(zombie->transform().Position() - 1.5f * zombie->transform().Forward(), 90.0f);
    GameSeconds(20.0);
    EXPECT_FALSE(zombie->running);
    EXPECT_FALSE(zombie->over);
    EXPECT_FALSE(FailedShown());
}

TEST_F(ZombieLevelsTest, ShootingTheSecondKindCompletesItsLevelFiveSecondsLater) {
    Start(5);
    ZombieHandlerScript1* zombie = ZombieHandlerScript1::instance.Get();
    ASSERT_NE(zombie, nullptr) << "level 5's zombie stands in the bathroom";
    // Behind it, looking at its back: out of its cone.
    const glm::vec3 at = zombie->transform().Position();
    PlacePlayer(at - 2.5f * zombie->transform().Forward(), 0.0f);
    Frames(2);
    Find("CameraParent")->GetComponent<MouseLook>()->SetView(0.0f, -12.0f);  // a little down, at its back
    Frames(1);
    WeaponBehavior* weapon = Find("Weapons")->GetComponent<PlayerWeapons>()->CurrentWeaponBehavior();
    ASSERT_NE(weapon, nullptr);
    weapon->Fire();
    const double shot = Now();
    ASSERT_TRUE(log.Contains("shoot")) << "the shot found it";
    Frames(1);
    EXPECT_FALSE(zombie->Enabled());
    EXPECT_FALSE(zombie->GetComponent<FOVDetection1>()->Enabled());
    GameSeconds(4.9);
    EXPECT_FALSE(CompleteShown());
    const double completed = Until([&] { return CompleteShown(); }, 1.0);
    EXPECT_TRUE(CompleteShown());
    EXPECT_NEAR(completed - shot, 5.0, 0.05);
}

TEST_F(ZombieLevelsTest, AKillInsideACompletionsDelayFailsNothing) {
    Start(2);
    ZombieHandlerScript* zombie = ZombieHandlerScript::instance.Get();
    ASSERT_NE(zombie, nullptr);
    for (const Ref<GameObject>& objective : Setting().Objects) PlayerManager::instance->GrabButtonPressed(objective);
    // In front of it on open floor (by the chest of drawers the navmesh ends short of the player).
    PlacePlayer(zombie->transform().Position() + glm::vec3(1.5f, 0, -0.6f), 270.0f);
    Until([&] { return zombie->over; }, 1.9);
    EXPECT_TRUE(zombie->over) << "the zombie still catches the player";
    GameSeconds(5.0);
    EXPECT_TRUE(CompleteShown()) << "the level was won first";
    EXPECT_FALSE(FailedShown());
}

TEST_F(ZombieLevelsTest, TheHouseHoldsTheTeacherTheKidAndTheCutSceneWhereTheLevelsPutThem) {
    Start(1);
    ASSERT_TRUE(Companion::instance);
    EXPECT_FALSE(Find("Touch Sprint")->ActiveSelf()) << "no running beside the kid";
    EXPECT_NE(Find("TeacherHead")->GetComponent<BeatTeacher>(), nullptr);
    EXPECT_TRUE(Find("Teacher")->ActiveInHierarchy());
    const PathWalker* ghost = Find("IceCreamManGhost")->GetComponent<PathWalker>();
    ASSERT_NE(ghost, nullptr);
    GameSeconds(1.0);
    EXPECT_GE(ghost->CurrentWaypoint(), 0) << "the ghost walks level 1's path";
    EXPECT_FALSE(log.Contains("has no path"));

    Start(6);
    const GameObject* cutScene = Find("CutScene");
    ASSERT_NE(cutScene, nullptr);
    EXPECT_TRUE(cutScene->ActiveInHierarchy());
    EXPECT_FALSE(Find("Teacher")->ActiveSelf()) << "the cut scene's teacher takes her place";
    const glm::vec3 pose = cutScene->transform.Position();
    EXPECT_LT(glm::distance(pose, glm::vec3(-8.5f, 0, 2.0f)), 0.01f) << "two metres ahead of level 6's start";
}

}  // namespace
}  // namespace hh::test
