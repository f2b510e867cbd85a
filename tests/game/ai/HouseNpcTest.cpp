// The NPCs the house's levels place from their data: the patrolling gunman of level 8 and the
// hunting butcher of level 10, on the house's navmesh; and the NPC records' faults.
#include <glm/geometric.hpp>

#include "game/ai/AI.h"
#include "game/scenes/HouseData.h"
#include "platform/anim/Animator.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/WaypointGroup.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavPath.h"
#include "support/HouseFixture.h"

namespace hh::test {
namespace {

class HouseNpcTest : public HouseFixture {
protected:
    // The NPC of that name in play: every level's NPCs are built into the one scene, and only the
    // level being played has its own switched on.
    AI* FindNpc(const std::string& name) const {
        for (GameObject* object : engine->ObjectsOf(engine->ActiveScene()))
            if (object->name == name && object->ActiveInHierarchy())
                if (AI* ai = object->GetComponent<AI>()) return ai;
        return nullptr;
    }
    // Whether a drawn part of that name is anywhere on the character.
    static bool HasPart(const Transform& t, const std::string& part) {
        if (t.gameObject().name == part) return true;
        for (const Transform* child : t.Children())
            if (HasPart(*child, part)) return true;
        return false;
    }
    PlayerController& Player() const { return *engine->FindObjectOfType<PlayerController>(); }
    // How near the NPC came to the player over that many frames.
    float NearestToThePlayer(const AI& npc, int frames) {
        float nearest = 100.0f;
        for (int frame = 0; frame < frames; ++frame) {
            engine->Step();
            nearest = std::min(nearest, glm::distance(npc.transform().Position(), Player().transform().Position()));
        }
        return nearest;
    }
};

TEST_F(HouseNpcTest, Level8sGunmanPatrolsRoom1OnTheNavmesh) {
    LoadLevel(8);
    Frames(2);
    AI* gunman = FindNpc("Gunman");
    ASSERT_NE(gunman, nullptr);
    EXPECT_TRUE(gunman->IsActiveAndEnabled());
    EXPECT_TRUE(gunman->IsRunning("Patrol"));
    EXPECT_EQ(gunman->factionNum, 2);
    EXPECT_FALSE(log.Contains("NPC can't find Navmesh"));
    const glm::vec3 start = gunman->transform().Position();
    GameSeconds(4.0);
    EXPECT_GT(glm::distance(gunman->transform().Position(), start), 2.0f) << "it walks its route";
    EXPECT_EQ(FindNpc("Butcher"), nullptr) << "the butcher is level 10's";
}

// Which armed NPCs each level puts in the house, as docs/LEVELS.md lists them: each is in play on
// its level only, stands on the navmesh, runs the task of its kind from the first frames, and can
// walk its whole route on the navmesh as the level leaves its doors.
TEST_F(HouseNpcTest, EveryLevelsArmedNpcsStandOnTheNavmeshAndKeepToTheirKind) {
    struct Npc {
        const char* name;
        const char* task;  // StandWatch, Patrol or AttackTarget
        const char* mark;  // a part of its body that only its look has
    };
    const std::vector<std::vector<Npc>> levels = {
        {},                                                                    // 1
        {},                                                                    // 2
        {{"Doorman", "StandWatch", "Cap Peak"}},                               // 3
        {{"Cook", "Patrol", "Chef Hat"}},                                      // 4
        {},                                                                    // 5
        {{"Scholar", "StandWatch", "Left Lens"}},                              // 6
        {{"Lodger", "Patrol", "Left Elbow Patch"}},                            // 7
        {{"Gunman", "Patrol", "Helmet"}, {"Doorman", "StandWatch", "Cap Peak"}},  // 8
        {{"Prowler", "Patrol", "Hood"}, {"Doorman", "StandWatch", "Cap Peak"}},   // 9
        {{"Butcher", "AttackTarget", "Cleaver Blade"}, {"Lodger", "Patrol", "Left Elbow Patch"},
         {"Scholar", "StandWatch", "Left Lens"}},  // 10
    };
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        log.Clear();
        LoadLevel(level);
        Frames(2);
        int inPlay = 0;
        for (GameObject* object : engine->ObjectsOf(engine->ActiveScene()))
            if (object->ActiveInHierarchy() && object->GetComponent<AI>()) ++inPlay;
        const std::vector<Npc>& expected = levels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(inPlay, static_cast<int>(expected.size()));
        for (const Npc& npc : expected) {
            SCOPED_TRACE(npc.name);
            AI* ai = FindNpc(npc.name);
            ASSERT_NE(ai, nullptr);
            EXPECT_TRUE(ai->agent && ai->agent->IsOnNavMesh());
            EXPECT_TRUE(ai->IsRunning(npc.task));
            EXPECT_NE(ai->factionNum, 1) << "an enemy";
            // Dressed in its own look, and moved by the rig's controller all the same.
            EXPECT_TRUE(HasPart(ai->transform(), npc.mark)) << npc.mark;
            const Animator* animator = ai->objectWithAnims ? ai->objectWithAnims->gameObject().GetComponent<Animator>() : nullptr;
            EXPECT_TRUE(animator && animator->Controller()) << "its rig's controller runs it";
            if (WaypointGroup* route = ai->waypointGroup.Get()) {
                for (const Ref<Transform>& point : route->WayPoints()) {
                    NavPath path;
                    ASSERT_TRUE(point);
                    EXPECT_TRUE(NavMesh::CalculatePath(ai->transform().Position(), point->Position(), path));
                    EXPECT_EQ(path.status, NavPathStatus::Complete) << "a waypoint the NPC can walk to";
                }
            }
        }
        EXPECT_FALSE(log.Contains("NPC can't find Navmesh"));
    }
}

// Level 10 locks Room1 (its key lies on the kitchen floor): the lodger, sent running to the foot
// of the bed, gets as far as the door and never into the room.
TEST_F(HouseNpcTest, AnNpcSentBehindALockedDoorStaysOutside) {
    LoadLevel(10);
    Frames(2);
    AI* lodger = FindNpc("Lodger");
    ASSERT_NE(lodger, nullptr);
    lodger->huntPlayer = false;
    lodger->GoToPosition({-8.5f, 0, 4.5f}, true);
    float deepest = -100.0f;
    for (int i = 0; i < 60 * 12; ++i) {
        engine->Step();
        deepest = std::max(deepest, lodger->transform().Position().z);
    }
    EXPECT_GT(deepest, -1.2f) << "it went to the corridor, towards the room";
    EXPECT_LT(deepest, 1.2f) << "Room1 begins at z = 1.2, behind its locked door";
}

// Level 6's scholar stands watch in the study facing its bookcase (north): a player standing
// 3 m in front of him is seen and shot at within two seconds, one standing as far behind him is not.
TEST_F(HouseNpcTest, AWatchmanShootsAPlayerInFrontOfHimAndNotOneBehindHim) {
    struct Case {
        const char* where;
        float z;  // the player's feet, at x = 9.5 as the scholar stands
        bool shot;
    };
    for (const Case& c : {Case{"in front of him", 6.5f, true}, Case{"behind him", 1.9f, false}}) {
        LoadLevel(6);
        Frames(2);
        AI* scholar = FindNpc("Scholar");
        ASSERT_NE(scholar, nullptr);
        Player().transform().SetPosition({9.5f, 0.92f, c.z});
        const float health = Player().health;
        GameSeconds(2.0);
        EXPECT_EQ(scholar->targetVisible, c.shot) << c.where;
        EXPECT_EQ(Player().health < health, c.shot) << c.where;
    }
}

TEST_F(HouseNpcTest, Level10sButcherIsTheDirectorsAndHuntsThePlayerDown) {
    LoadLevel(10);
    Frames(2);
    AI* butcher = FindNpc("Butcher");
    ASSERT_NE(butcher, nullptr);
    EXPECT_EQ(GamePlayManager::instance->butcher.Get(), &butcher->gameObject());
    EXPECT_TRUE(butcher->IsActiveAndEnabled());
    EXPECT_TRUE(butcher->huntPlayer);
    EXPECT_TRUE(butcher->IsRunning("AttackTarget"));
    EXPECT_FALSE(butcher->IsRunning("StandWatch") || butcher->IsRunning("Patrol"));
    EXPECT_FALSE(log.Contains("NPC can't find Navmesh"));
    const float health = Player().health;
    GameSeconds(12.0);  // the player stands still at the spawn point in the hall
    EXPECT_LT(glm::distance(butcher->transform().Position(), Player().transform().Position()), 2.5f) << "it came";
    EXPECT_LT(Player().health, health) << "and its chops hurt";
}

// As the player walks into the kitchen the ghost, let out of Room2 by its open door, turns into the
// butcher where it stands; the butcher hunts on from there, seeing the player inside the event's box.
TEST_F(HouseNpcTest, Level10sButcherHuntsOnFromWhereTheGhostTurned) {
    LoadLevel(10);
    Frames(2);
    AI* butcher = FindNpc("Butcher");
    ASSERT_NE(butcher, nullptr);
    GameSeconds(6.0);
    Player().transform().SetPosition({7.0f, 0.92f, -4.6f});
    Frames(3);
    ASSERT_TRUE(log.Contains("The Ghost Turns: GamePlayManager.SwitchGhostToNormal"));
    const float health = Player().health;
    EXPECT_LT(NearestToThePlayer(*butcher, 60 * 10), 2.5f) << "stuck at " << butcher->transform().Position().x << ", "
                             << butcher->transform().Position().z;
    EXPECT_LT(Player().health, health) << "and its chops hurt";
}

// From the living room's far corner the butcher's way round the coffee table passes where level
// 10's living-room zombie stands: it must get by it rather than press against it for good.
TEST_F(HouseNpcTest, TheButcherGetsPastAZombieStandingInItsWay) {
    LoadLevel(10);
    Frames(2);
    AI* butcher = FindNpc("Butcher");
    ASSERT_NE(butcher, nullptr);
    ASSERT_TRUE(butcher->agent->Warp({-10, 0, -6}));
    EXPECT_LT(NearestToThePlayer(*butcher, 60 * 12), 2.5f) << "stuck at " << butcher->transform().Position().x << ", "
                             << butcher->transform().Position().z;
}

TEST_F(HouseNpcTest, ALevelWithoutAButcherKeepsTheStandIn) {
    LoadLevel(4);
    Frames(2);
    ASSERT_TRUE(GamePlayManager::instance->butcher);
    EXPECT_EQ(GamePlayManager::instance->butcher->GetComponent<AI>(), nullptr);
}

// A bad value is reported in the file's own words and the record keeps its default; a record
// without its name or position is left out; the rest loads.
TEST(HouseNpcRecords, FaultsAreReportedAndTheRestLoads) {
    const HouseData house = ParseHouseData(R"({
        "name": "t", "materials": {"m": {"colour": [1, 1, 1]}}, "rooms": [], "walls": [], "furniture": [],
        "npcs": [
          {"name": "A", "position": [0, 0, 0], "faction": 7, "behaviour": "dance", "pickNextDestDist": 0},
          {"name": "B", "position": [1, 0, 0], "behaviour": "patrol"},
          {"position": [2, 0, 0]},
          {"name": "C", "position": [3, 0, 0], "behaviour": "patrol", "route": [[3, 0, 0], [3, 0, 4]],
           "attack": "melee", "runSpeed": 2.5, "pickNextDestDist": 0.8}
        ]})",
                                             "t.json");
    ASSERT_EQ(house.npcs.size(), 3u);
    EXPECT_EQ(house.npcs[0].faction, 2);
    EXPECT_EQ(house.npcs[0].behaviour, HouseNpcData::Behaviour::Watch);
    EXPECT_FLOAT_EQ(house.npcs[0].pickNextDestDist, 2.5f);
    EXPECT_EQ(house.npcs[2].name, "C");
    EXPECT_EQ(house.npcs[2].route.size(), 2u);
    EXPECT_EQ(house.npcs[2].attack, HouseNpcData::Attack::Melee);
    EXPECT_FLOAT_EQ(house.npcs[2].runSpeed, 2.5f);
    EXPECT_FLOAT_EQ(house.npcs[2].pickNextDestDist, 0.8f);
    std::string errors;
    for (const std::string& error : house.errors) errors += error + "\n";
    EXPECT_NE(errors.find("t.json: npcs[0].faction"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: npcs[0].behaviour"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: npcs[0].pickNextDestDist"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: npcs[1].route"), std::string::npos) << errors;
    EXPECT_NE(errors.find("t.json: npcs[2].name"), std::string::npos) << errors;
}

}  // namespace
}  // namespace hh::test
