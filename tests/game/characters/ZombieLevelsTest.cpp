// The zombies, the teacher, the kid and the cut scene in the house, played in the real Gameplay
// scene: a zombie that sees the player runs at them and fails the level three seconds after its
// kill; a player who keeps out of its cone lives; a shot on the second kind completes its level.
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/ai/FOVDetection.h"
#include "game/characters/BeatTeacher.h"
#include "game/characters/Companion.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/GamePlayManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/HouseBuilder.h"
#include "game/scenes/HouseData.h"
#include "platform/core/Screen.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/kits/paths/PathWalker.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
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

// The ghost starts in Room2 (x -1 to 5, z 1.2 to 8) behind its shut door and walks through it, as
// it walks through everything, on its way to level 1's first waypoint in the living room.
TEST_F(ZombieLevelsTest, TheGhostWalksOutThroughRoom2sShutDoor) {
    Start(1);
    SendTheNpcsAway();
    const GameObject* ghost = Find("IceCreamManGhost");
    ASSERT_NE(ghost, nullptr);
    const glm::vec3 start = ghost->transform.Position();
    EXPECT_GT(start.z, 1.2f) << "it starts in Room2";
    GameSeconds(15.0);
    EXPECT_LT(ghost->transform.Position().z, 0.5f) << "out of Room2 within 15 s at 1 m/s";
    EXPECT_LT(ghost->transform.Position().x, -1.0f) << "on its way west along the corridor";
}

// The teacher is hit where she stands in the study, by a tap on the screen over her head or body.
TEST_F(ZombieLevelsTest, TheTeacherIsTappedWhereSheStands) {
    Start(2);
    Find("Briefing")->SetActive(false);  // its panel takes the taps while it is up
    GameObject* teacher = Find("Teacher");
    ASSERT_NE(teacher, nullptr);
    const glm::vec3 at = teacher->transform.Position();
    PlacePlayer(at + glm::vec3(0, 0, -2.8f), 0.0f);
    Frames(2);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto tapAt = [&](float height) {
        const glm::vec3 screen = camera->WorldToScreenPoint(at + glm::vec3(0, height, 0), Screen::Size());
        input->TapPointer({screen.x, screen.y});
        Frames(2);
    };
    tapAt(1.6f);
    EXPECT_EQ(log.Count("head hit"), 1);
    GameSeconds(0.6);
    tapAt(1.0f);
    EXPECT_EQ(log.Count("body hit"), 1);
    tapAt(2.4f);  // above her: nothing
    EXPECT_EQ(log.Count("head hit") + log.Count("body hit"), 2);
}

// A tap reaches the world only where nothing of the interface takes the pointer. The teacher is set
// on the camera's ray through each tapped point, so that the tap would hit her were the interface
// not there: a shown result, pause or briefing screen takes the tap, its dimmed backdrop as much as
// its panel, and so does a button; just beside a small button the tap still reaches her.
TEST_F(ZombieLevelsTest, ATapReachesTheTeacherOnlyWhereTheInterfaceDoesNotTakeIt) {
    Start(2);
    Find("Briefing")->SetActive(false);
    GameObject* teacher = Find("Teacher");
    ASSERT_NE(teacher, nullptr);
    PlacePlayer(teacher->transform.Position() + glm::vec3(0, 0, -2.8f), 0.0f);
    Frames(2);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const UiSystem* ui = engine->GetSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    const glm::vec2 size = Screen::Size();
    const Rect pause = Find("PauseButton")->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec2 besidePause{pause.min.x - 0.3f * pause.Size().x, pause.Center().y};

    struct Case {
        const char* what;
        const char* shown;  // the screen shown over the level, or nullptr
        glm::vec2 at;       // where the tap lands, in pixels
        const char* under;  // what of the interface is under it, or nullptr
        bool hits;
    };
    const glm::vec2 aside{0.18f * size.x, 0.5f * size.y};  // beside the panels
    const glm::vec2 middle{0.5f * size.x, 0.45f * size.y};
    const Case cases[] = {
        {"in play, aside", nullptr, aside, nullptr, true},
        {"in play, in the middle", nullptr, middle, nullptr, true},
        {"the result screen's dimmed backdrop", "LevelCompleteScreen", aside, "LevelCompleteScreen", false},
        {"the result screen's panel", "LevelCompleteScreen", middle, "StatsPannel", false},
        {"the pause screen", "PauseScreen", aside, "PauseScreen", false},
        {"the briefing's panel", "Briefing", middle, "Briefing", false},
        {"beside the pause button", nullptr, besidePause, nullptr, true},
        {"the pause button", nullptr, pause.Center(), "PauseButton", false},  // last: its click pauses the level
    };
    int hits = 0;
    for (const Case& c : cases) {
        if (c.shown) {
            Find(c.shown)->SetActive(true);
            GameSeconds(2.0);  // the result panel grows in
        }
        const ScreenRay ray = camera->ScreenPointToRay(c.at, size);
        teacher->transform.SetPosition(ray.origin + 1.5f * glm::normalize(ray.direction) - glm::vec3(0, 1.0f, 0));
        Frames(1);
        const GameObject* under = ui->Raycast(c.at);
        EXPECT_EQ(under ? under->name : std::string("nothing"), c.under ? c.under : "nothing") << c.what;
        input->TapPointer(c.at);
        Frames(2);
        hits += c.hits ? 1 : 0;
        EXPECT_EQ(log.Count("head hit") + log.Count("body hit"), hits) << c.what;
        if (c.shown) Find(c.shown)->SetActive(false);
        GameSeconds(0.6);  // past her half-second between hits
    }
}

// Level 10's data binds the ghost's turn to the player's walking into the kitchen: the butcher
// stands where the ghost stood, facing its way, and the ghost is gone. No other level turns it.
TEST_F(ZombieLevelsTest, TheGhostTurnsIntoTheButcherWhereTheLevelDataSays) {
    for (const int level : {9, 10}) {
        Start(level);
        SendTheNpcsAway();
        GameObject* ghost = Find("IceCreamManGhost");
        ASSERT_NE(ghost, nullptr);
        ASSERT_TRUE(GamePlayManager::instance->butcher);
        GameSeconds(2.0);
        ASSERT_TRUE(ghost->ActiveInHierarchy()) << "level " << level << ": the ghost walks its path";
        PlacePlayer({3.0f, 0, 0.0f}, 180.0f);  // the corridor, by the kitchen
        GameSeconds(0.5);
        EXPECT_TRUE(ghost->ActiveSelf()) << "level " << level << ": not yet in the kitchen";
        const glm::vec3 stood = ghost->transform.Position();
        const glm::quat facing = ghost->transform.Rotation();
        PlacePlayer({5.0f, 0, -4.0f}, 90.0f);  // in the kitchen
        Frames(1);
        if (level != 10) {
            EXPECT_TRUE(ghost->ActiveSelf()) << "level " << level << " has no turn";
            continue;
        }
        EXPECT_FALSE(ghost->ActiveSelf());
        const GameObject& butcher = *GamePlayManager::instance->butcher;
        EXPECT_TRUE(butcher.ActiveSelf());
        EXPECT_LT(glm::distance(butcher.transform.Position(), stood), 0.1f) << "where the ghost stood";
        EXPECT_GT(std::abs(glm::dot(butcher.transform.Rotation(), facing)), 0.998f) << "facing its way";
        EXPECT_EQ(log.Count("The Ghost Turns: GamePlayManager.SwitchGhostToNormal"), 1);
        PlacePlayer({6.0f, 0, -5.0f}, 90.0f);
        Frames(3);
        EXPECT_EQ(log.Count("The Ghost Turns: GamePlayManager.SwitchGhostToNormal"), 1) << "once";
    }
}

// A level's moments: a broken record is reported in the file's words and left out; the rest load.
TEST(LevelEventRecords, FaultsAreReportedAndTheRestLoad) {
    const HouseData house = ParseHouseData(R"({
        "name": "t", "materials": {"m": {"colour": [1, 1, 1]}}, "rooms": [], "walls": [], "furniture": [],
        "events": [
          {"name": "A", "when": "soon", "target": "GamePlayManager", "call": "SwitchGhostToNormal"},
          {"name": "B", "when": "enter", "size": [2, 2, 2], "target": "GamePlayManager", "call": "X"},
          {"name": "C", "when": "enter", "position": [1, 1, 1], "size": [2, 0, 2], "target": "T", "call": "X"},
          {"name": "D", "when": "start", "delay": 20, "target": "GamePlayManager"},
          {"name": "E", "when": "start", "delay": 20, "target": "GamePlayManager", "call": "SwitchGhostToNormal"},
          {"name": "F", "when": "enter", "position": [7, 1, -4.6], "size": [9.6, 2, 6.4], "target": "T", "call": "X"}
        ]})",
                                           "t.json");
    ASSERT_EQ(house.events.size(), 2u);
    EXPECT_EQ(house.events[0].name, "E");
    EXPECT_EQ(house.events[0].when, HouseEventData::When::Start);
    EXPECT_FLOAT_EQ(house.events[0].delay, 20.0f);
    EXPECT_EQ(house.events[0].call, "SwitchGhostToNormal");
    EXPECT_EQ(house.events[1].when, HouseEventData::When::Enter);
    EXPECT_EQ(house.events[1].size, glm::vec3(9.6f, 2.0f, 6.4f));
    std::string errors;
    for (const std::string& error : house.errors) errors += error + "\n";
    EXPECT_NE(errors.find("t.json: events[0].when: expected enter or start"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: events[1].position"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: events[2].size: expected three sizes above 0"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: events[3].call"), std::string::npos) << errors;
}

}  // namespace
}  // namespace hh::test
