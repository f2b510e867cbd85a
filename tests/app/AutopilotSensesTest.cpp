#include <gtest/gtest.h>

#include "autopilot/Senses.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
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

}  // namespace
}  // namespace hh::test
