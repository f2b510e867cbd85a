// The NPC arena of the game's data (data/npcarena.json), played through: a patrol that notices the
// player in the open and not behind the cover wall, chases, shoots and, with the player out of
// sight for 6 s, gives up and walks its route again; a sentry that hears a shot through the wall
// of its post; a friend that follows on use and stays on the next; an NPC killed with the
// player's weapon.
#include <string>

#include "AIFixture.h"
#include "game/scenes/HouseData.h"
#include "game/scenes/HousePlacer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/physics/Physics.h"

namespace hh::test {
namespace {

class ArenaTest : public AIFixture {
protected:
    ArenaTest() : AIFixture(false) {
        const HouseData arena = LoadHouseData(Assets::Path("data/npcarena.json"));
        EXPECT_TRUE(arena.errors.empty()) << arena.errors.front();
        EXPECT_EQ(arena.npcs.size(), 3u);
        HousePlacer placer(engine->ActiveScene(), arena.materials, arena.wallHeight, arena.wallThickness);
        placer.PlaceHouse(arena);
        Bake();

        controller = &player->AddComponent<PlayerController>();
        GameObject& view = engine->CreateObject("View");
        view.transform.SetParent(&player->transform, false);
        view.transform.SetLocalPosition({0, 0.7f, 0});
        controller->view = view.transform;
        controller->useDistance = 4.0f;
        controller->onCommandNPC.AddPersistentListener([](GameObject& character) { AI::CommandOnUse(character); });
        weapons->player = *controller;
        PlacePlayer({0, 0, -12});
    }

    // Keeps the arena's NPC of that name, sending the others away before they start.
    AI& Only(const std::string& name) {
        AI* kept = nullptr;
        for (const char* npc : {"Patroller", "Sentry", "Friend"}) {
            GameObject* object = nullptr;  // still switched off: found among all the scene's objects
            for (GameObject* candidate : engine->ObjectsOf(engine->ActiveScene()))
                if (candidate->name == npc && candidate->GetComponent<AI>()) object = candidate;
            EXPECT_NE(object, nullptr) << npc;
            if (!object) continue;
            if (name == npc)
                kept = object->GetComponent<AI>();
            else
                Destroy(*object);
        }
        Frames(2);  // the NPCs switch on with the arena's first frame, on the baked navmesh
        EXPECT_TRUE(kept && kept->IsActiveAndEnabled());
        return *kept;
    }
    // The player looks at `point` from the eyes.
    void LookAt(const glm::vec3& point) {
        controller->view->LookAt(point);
        Physics::SyncTransforms();
    }

    PlayerController* controller = nullptr;
};

TEST_F(ArenaTest, APatrolSeesThePlayerInTheOpenChasesShootsAndGivesUpOnceThePlayerHides) {
    AI& patrol = Only("Patroller");
    ASSERT_TRUE(patrol.IsRunning("Patrol"));
    EXPECT_EQ(patrol.factionNum, 2);

    // Behind the cover wall the whole route long.
    GameSeconds(8.0);
    EXPECT_FALSE(patrol.IsRunning("AttackTarget")) << "never seen behind the wall";
    EXPECT_FLOAT_EQ(controller->health, 100.0f);

    // In the open: noticed, alerted, chased and shot.
    PlacePlayer({14, 0, -4});
    ASSERT_TRUE(Until([&] { return patrol.IsRunning("AttackTarget"); }, 1.0));
    EXPECT_TRUE(patrol.TargetIsPlayer());
    EXPECT_TRUE(patrol.vocalFx->Clip() == nullptr || patrol.vocalFx->Clip()->Name() == "npcAlert");
    ASSERT_TRUE(Until([&] { return controller->health < 100.0f; }, 10.0)) << "its shots reach the player";
    EXPECT_LT(Distance(patrol, PlayerFeet()), 15.5f) << "it came within its shooting range";

    // Out of sight: 6 s of searching after the last sighting, then back to the route.
    PlacePlayer({16, 0, -16});  // into the closed booth
    const double hidden = Now();
    ASSERT_TRUE(Until([&] { return patrol.IsRunning("Patrol") && !patrol.IsRunning("AttackTarget"); }, 9.0));
    EXPECT_GE(Now() - hidden, 6.0 - 2.2) << "not before the search ran out";
    EXPECT_EQ(patrol.target.Get(), nullptr);
    const float health = controller->health;
    Transform* heading = patrol.CurWayPoint();
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(Until([&] { return Distance(patrol, heading->Position()) < 2.5f; }, 30.0)) << "it walks its route again";
    EXPECT_FLOAT_EQ(controller->health, health) << "no shots through the booth's walls";
}

TEST_F(ArenaTest, ASentryHearsAShotThroughTheWallOfItsPostAndComesLooking) {
    AI& sentry = Only("Sentry");
    PlacePlayer({-6, 0, -8});
    GameSeconds(3.0);
    EXPECT_FALSE(sentry.IsRunning("AttackTarget")) << "the post's wall hides the player";
    LookAt({-6, 1.2f, 10});
    weapon->Fire();  // into the open, away from the sentry
    ASSERT_TRUE(Until([&] { return sentry.heardPlayer; }, 0.4));
    EXPECT_TRUE(sentry.TargetIsPlayer());
    EXPECT_TRUE(Until([&] { return sentry.IsRunning("AttackTarget"); }, 0.4));
    // It runs where the player is, round the end of its wall, until it sees the player.
    EXPECT_TRUE(Until([&] { return sentry.targetVisible; }, 4.0)) << "it came looking";
    EXPECT_GT(sentry.transform().Position().x, -10.5f) << "past its wall";
}

TEST_F(ArenaTest, AFriendFollowsOnUseAndStaysOnTheNextUse) {
    AI& friendly = Only("Friend");
    PlacePlayer({4, 0, -11});
    GameSeconds(0.6);
    LookAt(friendly.transform().Position() + glm::vec3(0, 1.0f, 0));
    controller->Use();
    ASSERT_TRUE(friendly.followPlayer);

    PlacePlayer({-6, 0, -16});
    EXPECT_TRUE(Until([&] { return Distance(friendly, PlayerFeet()) < 3.0f; }, 12.0)) << "it follows";
    GameSeconds(1.0);
    LookAt(friendly.transform().Position() + glm::vec3(0, 1.0f, 0));
    controller->Use();
    EXPECT_FALSE(friendly.followPlayer);
    const glm::vec3 stay = friendly.transform().Position();
    PlacePlayer({6, 0, -4});
    GameSeconds(4.0);
    EXPECT_LT(Distance(friendly, stay), 1.0f) << "it stays";
}

TEST_F(ArenaTest, ThePlayersWeaponKillsAnNpc) {
    AI& sentry = Only("Sentry");
    PlacePlayer({-16, 0, -8});
    int shots = 0;
    while (sentry.IsActiveAndEnabled() && shots < 10) {
        LookAt(sentry.transform().Position() + glm::vec3(0, 1.2f, 0));
        weapon->Fire();
        ++shots;
        Frames(1);
    }
    EXPECT_EQ(shots, 4) << "100 hit points, 25 a shot";
    EXPECT_FALSE(sentry.IsActiveAndEnabled()) << "dead: its brain is switched off";
    EXPECT_FALSE(sentry.IsRunning("StandWatch"));
    const Animator* machine = sentry.objectWithAnims->gameObject().GetComponent<Animator>();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->GetBool("Dead")) << "it falls";
}

}  // namespace
}  // namespace hh::test
