/*
 * Exercises the list of NPCs that picks targets for its members and moves the player's followers.
 * Most tests place a seeker and some rivals at chosen distances, run one search through Pick and
 * read the result from the seeker's brain. The outcome depends on faction, distance, list order,
 * the player's stance and a few brain flags. The player stands in the scene throughout, so tests
 * about NPC rivals are set 100 or more units away to keep the player out of reach. Destroyed
 * objects need a frame to disappear, which is why loops run one before the next case.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "platform/audio/AudioSource.h"

namespace hh::test {
namespace {

constexpr float kRange = 30.0f;  // the NPCs' default detection range

class NpcRegistryTest : public NpcFixture {
protected:
    // An NPC `distance` units along +X from the player, level with the player's origin.
    KitNpc NpcAt(const std::string& name, float x, int faction = 2, float z = 0.0f) {
        return Npc(name, {x, PlayerY(), z}, faction);
    }

    // Runs a single search from the NPC's own position and faction. The result lands in the
    // brain's target fields, and a search that finds nothing leaves them as they were, so a fresh
    // NPC is needed to test for "no target".
    void Pick(KitNpc& npc, float range = kRange) {
        registry->FindClosestTarget(*npc.object, *npc.brain, npc.object->transform.Position(), range,
                                    npc.brain->factionNum);
    }
};

// With a range of 30 the player is picked below 30 standing, below 12 crouched and below 9 prone,
// which is 40 and 30 percent of it. The bounds themselves are out, hence the pairs such as 12 and
// 11.9. Having been heard lifts the crouching limit, and the prone row at 11.9 shows that lying
// down does not fall back to the crouching one.
TEST_F(NpcRegistryTest, ThePlayersRangeFollowsTheirStance) {
    struct Case {
        const char* what;
        float distance;
        bool crouched;
        bool prone;
        bool heard;
        bool picked;
    };
    const Case cases[] = {
        {"standing, just inside", 29.9f, false, false, false, true},
        {"standing, at the range", 30.0f, false, false, false, false},
        {"crouching at 12", 12.0f, true, false, false, false},
        {"crouching at 11.9", 11.9f, true, false, false, true},
        {"crouching at 12 but heard", 12.0f, true, false, true, true},
        {"prone at 9", 9.0f, false, true, false, false},
        {"prone at 8.9", 8.9f, false, true, false, true},
        {"prone at 11.9", 11.9f, false, true, false, false},
    };
    for (const Case& c : cases) {
        // Both flags are written for each row, so a stance from the row before cannot leak into
        // this one.
        player.movement->crouched = c.crouched;
        player.movement->prone = c.prone;
        KitNpc npc = NpcAt(std::string("Guard ") + c.what, c.distance);
        npc.brain->heardPlayer = c.heard;
        Pick(npc);
        EXPECT_EQ(npc.brain->TargetIsPlayer(), c.picked) << c.what;
        if (c.picked) {
            EXPECT_FALSE(npc.brain->TargetAIComponent) << c.what;
            // The player's eye height is a quarter of the capsule's height, read live here instead
            // of assuming a standing capsule.
            EXPECT_FLOAT_EQ(npc.brain->targetEyeHeight, 0.25f * player.capsule->height) << c.what;
        }
        Destroy(*npc.object);
        Frames(1);
    }
}

TEST_F(NpcRegistryTest, AFriendlyNpcNeverPicksThePlayerAndOthersDo) {
    for (const int faction : {1, 2, 3}) {
        // At 3 units the player is within reach in any stance, so faction alone decides the
        // result.
        KitNpc npc = NpcAt("Faction " + std::to_string(faction), 3.0f, faction);
        Pick(npc);
        EXPECT_EQ(npc.brain->TargetIsPlayer(), faction != 1) << faction;
        Destroy(*npc.object);
        Frames(1);
    }
}

TEST_F(NpcRegistryTest, EachFactionPicksOnlyTheFactionsItIsHostileTo) {
    struct Case {
        int faction;
        int other;
        bool hostile;
    };
    const Case cases[] = {
        {1, 1, false}, {1, 2, true}, {1, 3, true},  //
        {2, 1, true},  {2, 2, false}, {2, 3, true},  //
        {3, 1, true},  {3, 2, true},  {3, 3, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        // Far from the player, who stays out of everyone's reach.
        const float z = 200.0f + 20.0f * static_cast<float>(row++);
        KitNpc npc = NpcAt("Seeker", 0.0f, c.faction, z);
        KitNpc other = NpcAt("Other", 5.0f, c.other, z);
        Pick(npc);
        // Comparing with the expected flag covers both outcomes: a hostile row must set the brain
        // and the transform, any other row must set neither to the other NPC.
        EXPECT_EQ(npc.brain->TargetAIComponent.Get() == other.brain, c.hostile) << c.faction << " vs " << c.other;
        EXPECT_EQ(npc.brain->target.Get() == &other.object->transform, c.hostile) << c.faction << " vs " << c.other;
        Destroy(*npc.object);
        Destroy(*other.object);
        Frames(1);
    }
}

TEST_F(NpcRegistryTest, AnNpcTargetIsAimedAtItsEyes) {
    KitNpc npc = NpcAt("Seeker", 0.0f, 3, 100.0f);
    KitNpc enemy = NpcAt("Enemy", 6.0f, 1, 100.0f);
    enemy.brain->eyeHeight = 0.7f;
    Pick(npc);
    ASSERT_EQ(npc.brain->TargetAIComponent.Get(), enemy.brain);
    EXPECT_FLOAT_EQ(npc.brain->targetEyeHeight, 0.7f);
    // Eye height is an offset from the object's origin, so the remembered aim point is the
    // position raised by 0.7.
    const glm::vec3 eyes = enemy.object->transform.Position() + glm::vec3(0, 0.7f, 0);
    EXPECT_NEAR(glm::distance(npc.brain->lastVisibleTargetPosition, eyes), 0.0f, 1e-4f);
}

TEST_F(NpcRegistryTest, TheNearestHostileWinsAndTiesGoToTheEarlierEntry) {
    const float z = 100.0f;
    KitNpc seeker = NpcAt("Seeker", 0.0f, 2, z);
    KitNpc first = NpcAt("First", 5.0f, 1, z);
    KitNpc second = NpcAt("Second", -5.0f, 3, z);
    Pick(seeker);
    EXPECT_EQ(seeker.brain->TargetAIComponent.Get(), first.brain) << "equal distances: the earlier entry";

    // The same two the other way round in the list.
    registry->Npcs = {Ref<NpcBrain>(*seeker.brain), Ref<NpcBrain>(*second.brain), Ref<NpcBrain>(*first.brain)};
    Pick(seeker);
    EXPECT_EQ(seeker.brain->TargetAIComponent.Get(), second.brain);

    KitNpc nearer = NpcAt("Nearer", 4.0f, 1, z);
    Pick(seeker);
    EXPECT_EQ(seeker.brain->TargetAIComponent.Get(), nearer.brain) << "a nearer one later in the list";
}

// The bound is exclusive for NPCs as it is for the player: a hostile at exactly 30 is out of
// reach.
TEST_F(NpcRegistryTest, AnNpcAtTheRangeIsNotPicked) {
    KitNpc seeker = NpcAt("Seeker", 0.0f, 2, 100.0f);
    NpcAt("Edge", kRange, 1, 100.0f);
    Pick(seeker);
    EXPECT_FALSE(seeker.brain->target);
    EXPECT_FALSE(seeker.brain->TargetAIComponent);
}

TEST_F(NpcRegistryTest, ThePlayerMustBeNearerThanTheNearestHostile) {
    struct Case {
        float player;
        float npc;
        bool playerPicked;
    };
    // The seeker stands on the x axis and the enemy is offset from it along z, so the two
    // distances are set independently. At 5 against 5 the NPC wins, because the player has to be
    // strictly nearer.
    for (const Case c : {Case{5.0f, 6.0f, true}, Case{6.0f, 5.0f, false}, Case{5.0f, 5.0f, false}}) {
        KitNpc seeker = NpcAt("Seeker", -c.player, 2);
        KitNpc enemy = NpcAt("Enemy", -c.player, 1, c.npc);
        Pick(seeker);
        EXPECT_EQ(seeker.brain->TargetIsPlayer(), c.playerPicked) << c.player << " vs " << c.npc;
        EXPECT_EQ(seeker.brain->TargetAIComponent.Get() == enemy.brain, !c.playerPicked) << c.player << " vs " << c.npc;
        Destroy(*seeker.object);
        Destroy(*enemy.object);
        Frames(1);
    }
}

TEST_F(NpcRegistryTest, AHuntingNpcTakesThePlayerFromAnywhere) {
    player.movement->crouched = true;
    KitNpc hunter = NpcAt("Hunter", 500.0f, 2);
    // A hostile only 2 units away, which an ordinary search would prefer to a crouching player 500
    // units off.
    NpcAt("Enemy", 502.0f, 1);
    hunter.brain->huntPlayer = true;
    Pick(hunter);
    EXPECT_TRUE(hunter.brain->TargetIsPlayer());
    EXPECT_FALSE(hunter.brain->TargetAIComponent);
}

TEST_F(NpcRegistryTest, NothingInReachChangesNothing) {
    // The player is 100 units away and the old target 200, so both are out of reach and the search
    // must keep the earlier target.
    KitNpc seeker = NpcAt("Seeker", 100.0f, 2);
    KitNpc old = NpcAt("Old target", 300.0f, 1);
    seeker.brain->TargetNpc(*old.brain);
    // A position no search would produce here, so any write to the field shows up.
    seeker.brain->lastVisibleTargetPosition = {1, 2, 3};
    Pick(seeker);
    EXPECT_EQ(seeker.brain->TargetAIComponent.Get(), old.brain);
    EXPECT_EQ(seeker.brain->lastVisibleTargetPosition, glm::vec3(1, 2, 3));
}

// Three nearer hostiles are unusable in different ways: one is already destroyed, one is dead but
// still present, one is waiting for its removal at the end of the frame. The search has to pass
// over them all and reach the one at 8.
TEST_F(NpcRegistryTest, DestroyedAndDeadNpcsAreSkipped) {
    const float z = 100.0f;
    KitNpc seeker = NpcAt("Seeker", 0.0f, 2, z);
    KitNpc gone = NpcAt("Gone", 2.0f, 1, z);
    KitNpc dead = NpcAt("Dead", 3.0f, 1, z);
    KitNpc leaving = NpcAt("Leaving", 4.0f, 1, z);
    KitNpc alive = NpcAt("Alive", 8.0f, 1, z);
    Destroy(*gone.object);
    Frames(1);
    dead.receiver->ApplyDamage(1000.0f);
    Destroy(*leaving.object);  // removed only at the end of this frame
    ASSERT_EQ(registry->Npcs.size(), 5u) << "entries are never removed";
    Pick(seeker);
    EXPECT_EQ(seeker.brain->TargetAIComponent.Get(), alive.brain);
    Frames(1);
    int visited = 0;
    registry->ForEachNpc([&](NpcBrain&) { ++visited; });
    // The seeker, the dead one and the living one. A visit therefore includes the dead, unlike a
    // search for a target, and code that uses it must check for that itself.
    EXPECT_EQ(visited, 3);
}

TEST_F(NpcRegistryTest, FindsItselfOnTheNpcManagerAndListsEachNpcOnce) {
    EXPECT_EQ(NpcRegistry::Find(), registry);
    KitNpc npc = NpcAt("Twice", 50.0f);
    // The NPC was listed when it was created, so this second registration must change nothing.
    registry->Register(*npc.brain);
    EXPECT_EQ(registry->Npcs.size(), 1u);
}

// Following or leading qualifies an NPC for the move; the idle one has neither flag, and the dead
// one is skipped although its flag is set. The moved brains come back in list order, which also
// decides who speaks.
TEST_F(NpcRegistryTest, FollowersAreMovedAndTheFirstOneSpeaks) {
    KitNpc walker = NpcAt("Walker", 3.0f, 1);
    KitNpc leader = NpcAt("Leader", 4.0f, 1);
    KitNpc idle = NpcAt("Idle", 5.0f, 1);
    KitNpc dead = NpcAt("Dead", 6.0f, 1);
    walker.brain->followPlayer = true;
    leader.brain->leadPlayer = true;
    dead.brain->followPlayer = true;
    dead.receiver->ApplyDamage(1000.0f);
    // 8000 samples at 8000 per second last one second, so the line is still playing when it is
    // checked.
    const AudioClipPtr line = AudioClip::FromSamples("line", 1, 8000, std::vector<float>(8000, 0.1f));
    for (const KitNpc* npc : {&walker, &leader}) {
        npc->brain->vocalFx = npc->object->AddComponent<AudioSource>();
        // Keeps the sources silent until the move, so that a playing clip can be put down to it.
        npc->brain->vocalFx->SetPlayOnAwake(false);
        // Both slots hold the same clip, so the test does not depend on which one is chosen.
        npc->brain->moveToFx1 = line;
        npc->brain->moveToFx2 = line;
    }

    const glm::vec3 point{7, 0, 7};
    const std::vector<NpcBrain*> moved = registry->MoveFollowers(point, false);
    EXPECT_EQ(moved, (std::vector<NpcBrain*>{walker.brain, leader.brain}));
    ASSERT_EQ(walker.brain->orders.size(), 1u);
    EXPECT_EQ(walker.brain->orders[0].position, point);
    EXPECT_FALSE(walker.brain->orders[0].run) << "a follower walks when told to";
    ASSERT_EQ(leader.brain->orders.size(), 1u);
    EXPECT_TRUE(leader.brain->orders[0].run) << "a leader runs ahead";
    EXPECT_TRUE(idle.brain->orders.empty());
    EXPECT_TRUE(dead.brain->orders.empty());
    EXPECT_TRUE(walker.brain->vocalFx->IsClipPlaying());
    EXPECT_FALSE(leader.brain->vocalFx->IsClipPlaying()) << "one line for the group";
}

}  // namespace
}  // namespace hh::test
