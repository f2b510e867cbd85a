/*
 * Checks that a trigger volume sends following NPCs to a destination once the player's capsule
 * walks into it. The fixture's constructor puts the volume, the destination and the trigger into
 * the scene. A test then sets flags on a brain, moves something into the volume and reads the
 * orders the brain recorded. Moves are followed by frames, which give the engine time to notice
 * the entry.
 */
#include <cmath>
#include <vector>

#include "NpcFixture.h"
#include "platform/kits/fps/MoveTrigger.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {
namespace {

// A volume 6 units ahead of the player that sends followers to a point beyond it.
class NpcMoveTriggerTest : public NpcFixture {
protected:
    NpcMoveTriggerTest() {
        // The size is the full extent, so the volume spans z 5 to 7 and a player stopped near z 6
        // stands inside it.
        BoxCollider& volume = Box("Move Trigger", {0, 1, 6}, {4, 2, 2}, true);
        trigger = &volume.gameObject().AddComponent<MoveTrigger>();
        GameObject& point = engine->CreateObject("Move Point");
        point.transform.SetPosition(destination);
        trigger->movePosition = point.transform;
        Frames(2);
    }

    // Walks the player's capsule to `z` along the lane.
    void WalkTo(float z) {
        const glm::vec3 step{0, 0, z > player.Position().z ? 0.1f : -0.1f};
        // Stops within 0.1 of the goal, so going from 0 to 6 takes about 60 steps. The cap of 200
        // steps, 20 units in all, ends the loop if the capsule is blocked.
        for (int i = 0; i < 200 && std::abs(player.Position().z - z) > 0.1f; ++i) {
            player.capsule->Move(step);
            Frames(1);
        }
    }

    MoveTrigger* trigger = nullptr;
    const glm::vec3 destination{3, 0, 12};
};

TEST_F(NpcMoveTriggerTest, ThePlayerWalkingInSendsEachFollowerOnce) {
    KitNpc follower = Npc("Follower", {-2, 1, 0}, 1);
    KitNpc stayer = Npc("Stayer", {2, 1, 0}, 1);
    follower.brain->followPlayer = true;

    WalkTo(6.0f);
    ASSERT_EQ(follower.brain->orders.size(), 1u);
    EXPECT_EQ(follower.brain->orders[0].position, destination);
    EXPECT_TRUE(follower.brain->orders[0].run);
    EXPECT_TRUE(follower.brain->followed);
    EXPECT_EQ(follower.brain->turns, std::vector<glm::vec3>{destination}) << "it turns towards the point";
    EXPECT_FALSE(follower.brain->leadPlayer);
    EXPECT_TRUE(stayer.brain->orders.empty());
    EXPECT_FALSE(stayer.brain->followed);

    // Going back to z 0 leaves the volume, so the next walk is a second entry and must add no
    // order.
    WalkTo(0.0f);
    WalkTo(6.0f);
    EXPECT_EQ(follower.brain->orders.size(), 1u) << "a follower already sent is not sent again";
}

TEST_F(NpcMoveTriggerTest, AWalkingTriggerThatMakesLeaders) {
    trigger->runToPosition = false;
    trigger->leadPlayer = true;
    KitNpc follower = Npc("Follower", {-2, 1, 0}, 1);
    follower.brain->followPlayer = true;
    WalkTo(6.0f);
    ASSERT_EQ(follower.brain->orders.size(), 1u);
    EXPECT_FALSE(follower.brain->orders[0].run);
    EXPECT_TRUE(follower.brain->leadPlayer);
}

TEST_F(NpcMoveTriggerTest, OnlyThePlayerSetsItOff) {
    KitNpc follower = Npc("Follower", {-2, 1, 0}, 1);
    follower.brain->followPlayer = true;
    GameObject& crate = engine->CreateObject("Crate");
    // Starts 2 units short of the volume, so the later jump to z 6 is a real entry by something
    // other than the player.
    crate.transform.SetPosition({0, 1, 3});
    crate.AddComponent<SphereCollider>().radius = 0.3f;
    auto& body = crate.AddComponent<Rigidbody>();
    body.isKinematic = true;
    Frames(1);
    crate.transform.SetPosition({0, 1, 6});
    Frames(3);
    EXPECT_TRUE(follower.brain->orders.empty());
}

}  // namespace
}  // namespace hh::test
