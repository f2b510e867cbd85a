#include <gtest/gtest.h>

#include "autopilot/Route.h"
#include "autopilot/Senses.h"
#include "game/characters/ZombieHandlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

using autopilot::PlayerView;
using autopilot::Senses;

// A figure of the NPC kind standing still: only where it is, which way it faces and its side count.
class StandingNpc final : public NpcBrain {
public:
    void SpawnNPC() override {}
    void GoToPosition(const glm::vec3&, bool) override {}
    void RotateTowardsPoint(const glm::vec3&, float, float) override {}
};

// The player at the origin looking along +Z; a hostile figure 8 m ahead facing back at the player.
class AutopilotSensesTest : public EngineFixture {
protected:
    AutopilotSensesTest() {
        engine->AddSystem<PhysicsWorld>();
        player.feet = {0.0f, 0.0f, 0.0f};
        player.eye = {0.0f, 1.6f, 0.0f};
        player.forward = {0.0f, 0.0f, 1.0f};
    }

    StandingNpc& Figure(glm::vec3 at, float yaw, int faction = 2) {
        GameObject& body = engine->CreateObject("Figure");
        body.transform.SetPosition(at);
        body.transform.SetEulerAngles({0.0f, yaw, 0.0f});
        BoxCollider& box = body.AddComponent<BoxCollider>();
        box.size = {0.6f, 1.8f, 0.4f};
        box.center = {0.0f, 0.9f, 0.0f};
        auto& brain = body.AddComponent<StandingNpc>();
        brain.factionNum = faction;
        return brain;
    }
    void Wall(glm::vec3 centre, glm::vec3 size) {
        GameObject& wall = engine->CreateObject("Wall");
        wall.transform.SetPosition(centre);
        wall.AddComponent<BoxCollider>().size = size;
    }
    // Looks once, a frame after the scene is set.
    void Look() {
        Frames(1);
        senses.Update(player, Now());
    }

    PlayerView player;
    Senses senses;
};

TEST_F(AutopilotSensesTest, AFigureInViewAndInTheClearIsSeenAndKnownToSeeThePlayer) {
    Figure({0.0f, 0.0f, 8.0f}, 180.0f);
    Look();
    ASSERT_EQ(senses.Threats().size(), 1u);
    EXPECT_NE(senses.Watching(player, player.feet, Now()), nullptr);
    // Behind it, out of the cone a figure facing the player sees in.
    EXPECT_EQ(senses.Watching(player, {0.0f, 0.0f, 12.0f}, Now()), nullptr);
    // Beside it, 3 m off its line at 8 m: inside a cone of 60 degrees either side.
    EXPECT_NE(senses.Watching(player, {3.0f, 0.0f, 1.0f}, Now()), nullptr);
}

TEST_F(AutopilotSensesTest, WhatIsNotOnScreenIsNotSeen) {
    const struct {
        const char* name;
        glm::vec3 at;
        bool wall;
        int faction;
    } cases[] = {
        {"behind a wall", {0.0f, 0.0f, 8.0f}, true, 2},
        {"behind the player", {0.0f, 0.0f, -8.0f}, false, 2},
        {"far off to the side", {8.0f, 0.0f, 1.0f}, false, 2},
        {"beyond sight", {0.0f, 0.0f, 40.0f}, false, 2},
        {"on the player's side", {0.0f, 0.0f, 8.0f}, false, NpcBrain::kPlayerFaction},
    };
    for (const auto& c : cases) {
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>();
        senses.Forget();
        Figure(c.at, 180.0f, c.faction);
        if (c.wall) Wall({0.0f, 1.5f, 4.0f}, {4.0f, 3.0f, 0.2f});
        Look();
        EXPECT_TRUE(senses.Threats().empty()) << c.name;
        EXPECT_EQ(senses.Watching(player, player.feet, Now()), nullptr) << c.name;
    }
}

TEST_F(AutopilotSensesTest, ASpotBehindAWallIsOutOfAWatchersSightAndAFigureTurnedAwaySeesNothing) {
    Figure({0.0f, 0.0f, 8.0f}, 180.0f);
    Wall({2.0f, 1.5f, 3.0f}, {0.2f, 3.0f, 6.0f});  // a wall to the player's right
    Look();
    ASSERT_EQ(senses.Threats().size(), 1u);
    EXPECT_EQ(senses.Watching(player, {3.0f, 0.0f, 1.5f}, Now()), nullptr) << "the wall stands between";
    EXPECT_NE(senses.Watching(player, {-3.0f, 0.0f, 1.5f}, Now()), nullptr) << "nothing on the other side";

    // Turned away, seen from behind: it watches the other way.
    engine->FindObjectOfType<StandingNpc>()->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Look();
    EXPECT_EQ(senses.Watching(player, player.feet, Now()), nullptr);
    // A watcher not seen for over 4 s is no longer known to look where it looked.
    engine->FindObjectOfType<StandingNpc>()->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    Look();
    ASSERT_NE(senses.Watching(player, player.feet, Now()), nullptr);
    player.forward = {0.0f, 0.0f, -1.0f};  // the player looks away
    GameSeconds(4.1);
    senses.Update(player, Now());
    EXPECT_EQ(senses.Watching(player, player.feet, Now()), nullptr);
}

// A zombie stands where it is until it sees the player: one seen standing still is known to watch
// the way it looked however long ago it was seen; an NPC, who may walk off, is not.
TEST_F(AutopilotSensesTest, AZombieSeenStandingStillIsRememberedWatchingAndAnNpcIsNot) {
    const struct {
        const char* name;
        bool zombie;
        bool stillWatching;
    } cases[] = {{"a zombie", true, true}, {"an NPC", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        senses.Forget();
        player.forward = {0.0f, 0.0f, 1.0f};
        GameObject* body = nullptr;
        if (c.zombie) {
            body = &engine->CreateObject("Zombie");
            body->transform.SetPosition({0.0f, 0.0f, 8.0f});
            body->transform.SetEulerAngles({0.0f, 180.0f, 0.0f});
            body->AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.4f};
            body->AddComponent<ZombieHandlerScript>();
        } else {
            body = &Figure({0.0f, 0.0f, 8.0f}, 180.0f).gameObject();
        }
        for (int frame = 0; frame < 30; ++frame) Look();  // half a second in sight: it stands still
        ASSERT_NE(senses.Watching(player, player.feet, Now()), nullptr);
        player.forward = {0.0f, 0.0f, -1.0f};  // the player looks away for a long while
        GameSeconds(20.0);
        senses.Update(player, Now());
        EXPECT_EQ(senses.Watching(player, player.feet, Now()) != nullptr, c.stillWatching);
        // Behind it is out of its sight either way.
        EXPECT_EQ(senses.Watching(player, {0.0f, 0.0f, 11.0f}, Now()), nullptr);
        Destroy(*body);
        Frames(1);
    }
}

// The house's ceilings are only drawn, nothing collides with them: a spot is under the roof where a
// broad flat piece is drawn overhead, not where a table or a shelf is.
TEST_F(AutopilotSensesTest, ARoofIsABroadFlatPieceDrawnOverheadNotATableOrAShelf) {
    const auto piece = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(at);
        object.AddComponent<MeshRenderer>(Mesh::Box(size), Material{});
    };
    piece("Ceiling", {0.0f, 3.05f, 0.0f}, {6.0f, 0.1f, 4.0f});
    piece("Table", {10.0f, 0.75f, 0.0f}, {2.0f, 0.05f, 2.5f});
    piece("High Shelf", {10.0f, 2.5f, 5.0f}, {1.0f, 0.05f, 0.3f});
    Frames(1);
    Route route;
    route.SetRoofs(Roof::InScene());
    EXPECT_TRUE(route.UnderTheRoof({2.5f, 0.0f, -1.5f}));
    EXPECT_FALSE(route.UnderTheRoof({3.5f, 0.0f, 0.0f})) << "beyond the ceiling's edge";
    EXPECT_FALSE(route.UnderTheRoof({10.0f, 0.0f, 0.0f})) << "under a table";
    EXPECT_FALSE(route.UnderTheRoof({10.0f, 0.0f, 5.0f})) << "under a shelf";
}

}  // namespace
}  // namespace hh::test
