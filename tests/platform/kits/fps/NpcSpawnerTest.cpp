/*
 * Tests a spawner that asks a callback for NPCs, places them on spawn points and replaces the
 * dead. The fixture's callback builds an NPC through Build and records it, so the tests can count
 * requests and inspect what became of each NPC. Settings are changed before the first frame,
 * because that is when the spawner makes its initial NPCs. The later tests swap or clear the
 * callback to see how bad input is handled.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "platform/kits/fps/NpcSpawner.h"
#include "platform/kits/fps/WaypointGroup.h"

namespace hh::test {
namespace {

class NpcSpawnerTest : public NpcFixture {
protected:
    NpcSpawnerTest() {
        GameObject& object = engine->CreateObject("Spawner");
        object.transform.SetPosition({-10, 0, -10});
        spawner = &object.AddComponent<NpcSpawner>();
        GameObject& route = engine->CreateObject("Route");
        group = &route.AddComponent<WaypointGroup>();
        spawner->waypointGroup = *group;
        for (int i = 0; i < 2; ++i) {
            GameObject& point = engine->CreateObject("Spawn point " + std::to_string(i));
            // Points lie at x 5 and 10 with yaws 0 and 90, away from both the spawner and the
            // place where Build makes its NPCs, so a match proves that the NPC was moved.
            point.transform.SetPosition({5.0f * static_cast<float>(i + 1), 1, 5});
            point.transform.SetEulerAngles({0, 90.0f * static_cast<float>(i), 0});
            spawner->spawnPoints.push_back(point.transform);
        }
        spawner->makeNpc = [this](NpcSpawner&) { return Build(); };
    }

    // Built the way the spawner asks, switched off until it is placed, unless buildActive.
    GameObject* Build() {
        KitNpc npc = Npc("Spawned " + std::to_string(built.size()), {0, 1, 0}, 2, false, buildActive);
        built.push_back(npc);
        return npc.object;
    }

    NpcSpawner* spawner = nullptr;
    WaypointGroup* group = nullptr;
    std::vector<KitNpc> built;
    bool buildActive = false;
};

TEST_F(NpcSpawnerTest, PlacesNpcsUpToItsLimitAndStartsEachOnce) {
    spawner->spawnOnStart = 3;
    spawner->maxNpcs = 2;
    Frames(1);
    ASSERT_EQ(built.size(), 2u) << "the limit stops the third";
    EXPECT_EQ(spawner->LiveCount(), 2);
    for (std::size_t i = 0; i < built.size(); ++i) {
        const TestBrain& brain = *built[i].brain;
        const Transform& point = *spawner->spawnPoints[i];
        EXPECT_NEAR(glm::distance(built[i].object->transform.Position(), point.Position()), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(built[i].object->transform.EulerAngles().y, point.EulerAngles().y, 0.01f) << i;
        EXPECT_TRUE(brain.spawned) << i;
        EXPECT_FALSE(brain.walkOnPatrol) << i;
        EXPECT_EQ(brain.waypointGroup.Get(), group) << i;
        EXPECT_EQ(brain.spawnerComponent.Get(), spawner) << i;
        // A single true entry means the brain was enabled once, and only after it had been marked
        // as spawned.
        EXPECT_EQ(brain.spawnedAtEnable, std::vector<bool>{true}) << i << ": its own set-up saw it placed";
        EXPECT_EQ(brain.spawnCalls, 1) << i;
    }
    EXPECT_EQ(spawner->Spawn(), nullptr);
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(NpcSpawnerTest, SpawnPointsAreUsedInTurn) {
    spawner->spawnOnStart = 0;
    spawner->maxNpcs = 3;
    Frames(1);
    // With two points, the spawns use points 0, 1 and then 0 again. Nothing is spawned at the
    // start, so the turn begins at the first point.
    for (int i = 0; i < 3; ++i) ASSERT_NE(spawner->Spawn(), nullptr);
    EXPECT_NEAR(glm::distance(built[2].object->transform.Position(), spawner->spawnPoints[0]->Position()), 0.0f, 1e-4f);
}

TEST_F(NpcSpawnerTest, ADeathMakesRoomAndBringsARespawnAfterItsDelay) {
    spawner->maxNpcs = 1;
    spawner->respawnDelay = 1.5f;
    Frames(1);
    ASSERT_EQ(built.size(), 1u);
    built[0].receiver->ApplyDamage(1000.0f);
    // The count falls at the moment of death, with no frame in between.
    EXPECT_EQ(spawner->LiveCount(), 0);
    // The two waits add up to 1.4 and then 1.6 seconds, on either side of the 1.5 second delay.
    GameSeconds(1.4);
    EXPECT_EQ(built.size(), 1u);
    GameSeconds(0.2);
    ASSERT_EQ(built.size(), 2u) << "1.5 s after the death";
    EXPECT_EQ(built[1].brain->spawnCalls, 1);
    EXPECT_EQ(spawner->LiveCount(), 1);
}

TEST_F(NpcSpawnerTest, WithoutARespawnDelayTheDeadStayDead) {
    // The defaults give one NPC at the start and no respawn.
    Frames(1);
    built[0].receiver->ApplyDamage(1000.0f);
    GameSeconds(5.0);
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(NpcSpawnerTest, AnNpcHandedOverSwitchedOnRunsOneBehaviour) {
    buildActive = true;
    Frames(1);
    ASSERT_EQ(built.size(), 1u);
    const TestBrain& brain = *built[0].brain;
    // The first entry comes from being built switched on, before placement; the spawner then
    // switches the NPC off, places it and switches it on again, which adds the second.
    EXPECT_EQ(brain.spawnedAtEnable, (std::vector<bool>{false, true}));
    EXPECT_EQ(brain.RunningBehaviours(), 1) << "the first set-up's task ended with the switch-off";
    EXPECT_TRUE(brain.spawned);
}

TEST_F(NpcSpawnerTest, SomethingWithoutABrainIsRemovedWithAWarning) {
    GameObject* stray = nullptr;
    spawner->makeNpc = [&](NpcSpawner&) { return stray = &engine->CreateObject("Stray"); };
    // The second frame gives the rejected object time to be removed before it is looked up.
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no brain"));
    EXPECT_EQ(engine->FindObject("Stray"), nullptr);
    EXPECT_EQ(spawner->LiveCount(), 0);
}

TEST_F(NpcSpawnerTest, NothingToBuildWithIsAWarning) {
    // An empty callback must be noticed and reported, not called.
    spawner->makeNpc = nullptr;
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing to build NPCs with"));
}

}  // namespace
}  // namespace hh::test
