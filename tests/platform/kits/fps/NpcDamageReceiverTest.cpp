/*
 * Applies hits to NPCs and checks what the damage receiver passes on to the brain: the time of the
 * attack, a new target, and death. Most tests hand a DamageInfo straight to ApplyDamage, so
 * neither aim nor distance matters; one fires the player's gun to cover the whole path.
 * Retargeting depends on the hit points a hit finds, not on those it leaves, so tests usually land
 * one hit to bring the NPC low and a second to turn it.
 */
#include <string>

#include "NpcFixture.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"

namespace hh::test {
namespace {

class NpcDamageReceiverTest : public NpcFixture {
protected:
    NpcDamageReceiverTest() : npc(Npc("Guard", {0, 1, 10}, 1)) {}

    // Both the attacker and the fromPlayer flag are filled in, as the tests of the player's hits
    // need; From names an attacker without setting the flag, and Explosion names nobody.
    DamageInfo FromPlayer(float amount) const {
        DamageInfo hit;
        hit.amount = amount;
        hit.attacker = *player.object;
        hit.fromPlayer = true;
        return hit;
    }
    static DamageInfo From(const KitNpc& attacker, float amount) {
        DamageInfo hit;
        hit.amount = amount;
        hit.attacker = *attacker.object;
        return hit;
    }
    static DamageInfo Explosion(float amount) {
        DamageInfo hit;
        hit.amount = amount;
        hit.explosion = true;
        return hit;
    }

    // The flag marks an NPC that a hit has turned on someone, not one that is merely hurt: an
    // explosion can halve its hit points and leave this false.
    bool Retargeted() const { return npc.brain->damaged; }

    KitNpc npc;
};

TEST_F(NpcDamageReceiverTest, EveryHitWhileAliveStampsAttackedTime) {
    KitNpc enemy = Npc("Enemy", {5, 1, 10}, 2);
    // The last entry sets the amount and nothing else, a hit from nobody; it must still stamp the
    // time.
    const DamageInfo hits[] = {FromPlayer(1), From(enemy, 1), Explosion(1), DamageInfo{1.0f}};
    for (const DamageInfo& hit : hits) {
        // Moves the clock on before each hit, so that a stamp left by the previous one cannot
        // pass.
        GameSeconds(0.5);
        npc.receiver->ApplyDamage(hit);
        EXPECT_FLOAT_EQ(npc.brain->attackedTime, static_cast<float>(Now()));
    }
    npc.receiver->ApplyDamage(1000.0f);
    // The killing hit itself still stamps the time, and that is the value later hits must leave
    // alone.
    const float diedAt = npc.brain->attackedTime;
    GameSeconds(0.5);
    npc.receiver->ApplyDamage(FromPlayer(1));
    EXPECT_FLOAT_EQ(npc.brain->attackedTime, diedAt) << "a dead NPC takes no more hits";
}

TEST_F(NpcDamageReceiverTest, RetargetsOnlyOnAHitThatFindsItBelowSixtyFivePercent) {
    struct Case {
        float before;  // hit points the retargeting hit finds, of 100
        bool retarget;
    };
    // The limit is strict and looks at the hit points before the hit: at 65 the hit leaves 64 and
    // still does not retarget, while at 64.9 it does.
    for (const Case c : {Case{100.0f, false}, Case{66.0f, false}, Case{65.0f, false}, Case{64.9f, true},
                         Case{10.0f, true}}) {
        // A new guard for each case, since a guard that has turned once does not turn again.
        KitNpc guard = Npc("Guard " + std::to_string(c.before), {0, 1, 20}, 2);
        // An explosion brings it down without turning it on anyone.
        if (c.before < 100.0f) guard.receiver->ApplyDamage(Explosion(100.0f - c.before));
        ASSERT_FALSE(guard.brain->damaged) << c.before;
        guard.receiver->ApplyDamage(FromPlayer(1.0f));
        EXPECT_EQ(guard.brain->damaged, c.retarget) << c.before;
        EXPECT_EQ(guard.brain->TargetIsPlayer(), c.retarget) << c.before;
        EXPECT_EQ(guard.brain->playerAttacked, c.retarget) << c.before;
    }
}

TEST_F(NpcDamageReceiverTest, TheStartingHitPointsAreThoseTheSceneGaveIt) {
    npc.receiver->hitPoints = 200.0f;  // set after creation, as scene builders do
    // The limit is 65 % of 200, which is 130. The player's first hit finds 131 and leaves 130; the
    // explosion takes that to 128.5, and the next hit finds it below. Had the limit been taken
    // from 100 hit points, 128.5 would be far above it.
    npc.receiver->ApplyDamage(Explosion(69.0f));
    npc.receiver->ApplyDamage(FromPlayer(1.0f));
    EXPECT_FALSE(Retargeted()) << "131 of 200 is above 65 %";
    npc.receiver->ApplyDamage(Explosion(1.5f));
    npc.receiver->ApplyDamage(FromPlayer(1.0f));
    EXPECT_TRUE(Retargeted()) << "128.5 of 200 is below 65 %";
}

TEST_F(NpcDamageReceiverTest, ThePlayersHitsTurnItOnThePlayerUnlessItIgnoresFriendlyFire) {
    for (const bool ignore : {false, true}) {
        KitNpc friendNpc = Npc(ignore ? "Patient" : "Touchy", {0, 1, 30}, 1);
        friendNpc.brain->ignoreFriendlyFire = ignore;
        KitNpc enemy = Npc("Enemy", {3, 1, 30}, 2);
        // The friend starts with an NPC as its target, so the test also shows that turning on the
        // player drops that target and that a patient friend keeps it.
        friendNpc.brain->TargetNpc(*enemy.brain);
        // This hit finds full hit points and turns nobody; the next finds 50 and can.
        friendNpc.receiver->ApplyDamage(FromPlayer(50.0f));
        friendNpc.receiver->ApplyDamage(FromPlayer(10.0f));
        EXPECT_EQ(friendNpc.brain->TargetIsPlayer(), !ignore) << ignore;
        EXPECT_EQ(friendNpc.brain->playerAttacked, !ignore) << ignore;
        EXPECT_EQ(friendNpc.brain->damaged, !ignore) << ignore;
        EXPECT_EQ(friendNpc.brain->TargetAIComponent.Get() == nullptr, !ignore) << ignore;
        // A quarter of the capsule's height: 0.25 * 1.8 = 0.45.
        if (!ignore) EXPECT_FLOAT_EQ(friendNpc.brain->targetEyeHeight, 0.25f * player.capsule->height);
    }
}

TEST_F(NpcDamageReceiverTest, AnotherFactionsHitsTurnItOnTheAttackerAndItsOwnFactionsDoNot) {
    // Faction 1 is the guard's own; 2 and 3 are both foreign, and each pair gets its own row by
    // its Z.
    for (const int faction : {1, 2, 3}) {
        KitNpc guard = Npc("Guard of " + std::to_string(faction), {0, 1, 40.0f + faction}, 1);
        KitNpc shooter = Npc("Shooter " + std::to_string(faction), {4, 1, 40.0f + faction}, faction);
        // Given its own value, so that finding 0.55 in the guard's targetEyeHeight shows it came
        // from this attacker.
        shooter.brain->eyeHeight = 0.55f;
        guard.receiver->ApplyDamage(From(shooter, 50.0f));
        guard.receiver->ApplyDamage(From(shooter, 10.0f));
        const bool turns = faction != 1;
        EXPECT_EQ(guard.brain->TargetAIComponent.Get() == shooter.brain, turns) << faction;
        EXPECT_EQ(guard.brain->target.Get() == &shooter.object->transform, turns) << faction;
        EXPECT_EQ(guard.brain->damaged, turns) << faction;
        EXPECT_FALSE(guard.brain->playerAttacked) << faction;
        if (turns) EXPECT_FLOAT_EQ(guard.brain->targetEyeHeight, 0.55f);
    }
}

TEST_F(NpcDamageReceiverTest, NoRetargetWhenAlreadyRetargetedHuntingFromAnExplosionOrFromNobody) {
    struct Case {
        const char* what;
        bool damaged;
        bool hunting;
        DamageInfo hit;
    };
    const Case cases[] = {
        {"already retargeted", true, false, FromPlayer(10)},
        {"hunting", false, true, FromPlayer(10)},
        {"explosion", false, false, Explosion(10)},
        {"unknown attacker", false, false, DamageInfo{10.0f}},
    };
    for (const Case& c : cases) {
        KitNpc guard = Npc(c.what, {0, 1, 60}, 2);
        guard.brain->damaged = c.damaged;
        guard.brain->huntPlayer = c.hunting;
        // Brings every guard to 50, under the limit, so that low hit points are never what holds
        // the retarget back; only the condition named by the case is.
        guard.receiver->ApplyDamage(Explosion(50.0f));
        guard.receiver->ApplyDamage(c.hit);
        EXPECT_FALSE(guard.brain->target) << c.what;
        EXPECT_FALSE(guard.brain->playerAttacked) << c.what;
        // Compared with the starting value because the first case begins with the flag set, and it
        // must stay so.
        EXPECT_EQ(guard.brain->damaged, c.damaged) << c.what;
    }
}

TEST_F(NpcDamageReceiverTest, ThePlayersGunTurnsAFriendOnceItIsHurtEnough) {
    GameObject& holder = engine->CreateObject("Weapons");
    holder.transform.SetParent(player.view, false);
    auto& weapons = holder.AddComponent<PlayerWeapons>();
    weapons.player = *player.controller;
    GameObject& gun = engine->CreateObject("Weapon 0");
    gun.transform.SetParent(&holder.transform, false);
    auto& weapon = gun.AddComponent<WeaponBehavior>();
    weapon.haveWeapon = true;
    weapon.damage = 20.0f;
    weapons.weaponOrder.push_back(weapon);
    Frames(2);
    // The friend stands in the crosshair, 10 units ahead; the player's shots carry the player.
    npc.object->transform.SetPosition(player.view->Position() + glm::vec3(0, -0.4f, 10));
    // The line of sight passes 0.4 above the NPC's origin. That is inside the body capsule, which
    // reaches 0.8 up, and just under the head, whose lowest point is 0.6 - 0.15 = 0.45.
    Frames(1);
    for (int shot = 1; shot <= 3; ++shot) {
        weapon.Fire();
        // Read with no frame in between: the gun's damage arrives within the Fire call.
        EXPECT_FLOAT_EQ(npc.receiver->hitPoints, 100.0f - 20.0f * static_cast<float>(shot)) << shot;
        EXPECT_FLOAT_EQ(npc.brain->attackedTime, static_cast<float>(Now())) << shot;
        EXPECT_EQ(npc.brain->playerAttacked, shot == 3) << shot << ": the third shot finds it at 60 of 100";
    }
    EXPECT_TRUE(npc.brain->TargetIsPlayer());
}

TEST_F(NpcDamageReceiverTest, DiesAtZeroOnceAndLeavesTheSightLayers) {
    GameObject& pouch = engine->CreateObject("Pouch");  // no collider: keeps its layer
    pouch.transform.SetParent(&npc.object->transform, false);
    pouch.layer = 11;
    // Body and head start on different layers, so that both reading 2 after death shows each was
    // moved, not just the root.
    npc.object->layer = 10;
    npc.head->layer = 13;
    int died = 0;
    int falls = 0;
    glm::vec3 fallDirection{0.0f};
    npc.receiver->onDied.AddListener([&] { ++died; });
    npc.receiver->onDyingFall.AddListener([&](const DamageInfo& hit) {
        ++falls;
        fallDirection = hit.direction;
    });

    // Leaves exactly 1 hit point, the last state in which nothing may have died yet.
    DamageInfo almost = FromPlayer(99.0f);
    npc.receiver->ApplyDamage(almost);
    EXPECT_EQ(died, 0);
    EXPECT_TRUE(npc.brain->Enabled());
    DamageInfo last = FromPlayer(1.0f);
    // Only the killing hit carries a direction, which ties the reported fall to it.
    last.direction = {0, 0, 1};
    npc.receiver->ApplyDamage(last);
    // A hit on the dead NPC, which would raise the counts below to 2 if death could run again.
    npc.receiver->ApplyDamage(FromPlayer(50.0f));
    Frames(1);

    EXPECT_TRUE(npc.receiver->dead);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(fallDirection, glm::vec3(0, 0, 1)) << "the fall gets the killing hit";
    EXPECT_EQ(npc.brain->killedCalls, 1);
    EXPECT_FALSE(npc.brain->Enabled()) << "the brain is switched off";
    // The test brain's task loops forever, so it can reach zero only by being stopped from
    // outside.
    EXPECT_EQ(npc.brain->RunningBehaviours(), 0) << "and its tasks stopped";
    EXPECT_EQ(npc.object->layer, 2);
    EXPECT_EQ(npc.head->layer, 2);
    EXPECT_EQ(pouch.layer, 11);
}

}  // namespace
}  // namespace hh::test
