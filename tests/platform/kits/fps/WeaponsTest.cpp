/*
 * Drives the weapon components through whole engine frames with simulated input and checks which
 * slot is drawn, how often a target is hurt and when events fire. A test arms a player through
 * Arm, which builds the holder and its slots but leaves the starting choice to the first frame, so
 * the current weapon is read only after Frames has run. Shots are then observed from outside,
 * through a receiver's hit points and listeners, the weapon's events and the captured log.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"

namespace hh::test {
namespace {

// The level list names slot 14, so fifteen slots are the fewest that make it exist.
constexpr int kSlots = 15;

// The player with a weapon holder of fifteen slots, each a weapon, only slot 0 owned, and the
// game's list of each level's starting weapon: slot 14 on level 3, slot 3 on level 5.
class WeaponsTest : public KitFixture {
protected:
    WeaponsTest() : player(SpawnPlayer()) {}

    // Controller and weapons refer to each other, so both directions are set here, before a frame
    // runs.
    PlayerWeapons& Arm(KitPlayer& p, int level) {
        p.controller->level = level;
        GameObject& holder = engine->CreateObject("Weapons");
        holder.transform.SetParent(p.view, false);
        auto& weapons = holder.AddComponent<PlayerWeapons>();
        weapons.player = *p.controller;
        // Read at level minus one: level 3 takes the third entry, 14, and level 5 the fifth, 3.
        weapons.levelWeapons = {0, 0, 14, 0, 3};  // level 10 is past the list: slot 0
        for (int slot = 0; slot < kSlots; ++slot) {
            GameObject& gun = engine->CreateObject("Weapon " + std::to_string(slot));
            gun.transform.SetParent(&holder.transform, false);
            auto& weapon = gun.AddComponent<WeaponBehavior>();
            weapon.haveWeapon = slot == 0;
            // The place in this list is the slot number, so the order of creation matters.
            weapons.weaponOrder.push_back(weapon);
        }
        p.controller->weaponObj = holder;
        p.controller->weapons = weapons;
        return weapons;
    }

    // A target straight ahead of the view.
    DamageReceiver& Target(const std::string& name, int layer, float distance = 5.0f) {
        // The spawned player looks along +Z, so moving only z from the eye keeps the box on the
        // line of fire.
        GameObject& object = Box(name, player.view->Position() + glm::vec3(0, 0, distance), {1, 1, 1}).gameObject();
        object.layer = layer;
        return object.AddComponent<DamageReceiver>();
    }

    KitPlayer player;
};

TEST_F(WeaponsTest, EachLevelStartsWithItsWeaponAndOwnsTheSpecialOnes) {
    struct Case {
        int level;
        int slot;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 14}, Case{4, 0}, Case{5, 3}, Case{10, 0}}) {
        // Players of earlier cases stay in the scene, so each gets its own place along x: level 3
        // stands at x = 9, level 5 at x = 15.
        KitPlayer p = SpawnPlayer({static_cast<float>(c.level) * 3.0f, 0, 8});
        PlayerWeapons& weapons = Arm(p, c.level);
        Frames(1);
        EXPECT_EQ(weapons.currentWeapon, c.slot) << "level " << c.level;
        ASSERT_NE(weapons.CurrentWeaponBehavior(), nullptr);
        EXPECT_TRUE(weapons.CurrentWeaponBehavior()->haveWeapon) << "level " << c.level;
        for (int slot = 0; slot < kSlots; ++slot)
            EXPECT_EQ(weapons.WeaponIn(slot)->gameObject().ActiveSelf(), slot == c.slot) << c.level << " " << slot;
        // Slot 0 is owned from the start, so a level with a special weapon ends with two owned:
        // level 3 has slots 0 and 14.
        const int owned = static_cast<int>(std::count_if(weapons.weaponOrder.begin(), weapons.weaponOrder.end(),
                                                         [](const Ref<WeaponBehavior>& w) { return w->haveWeapon; }));
        EXPECT_EQ(owned, c.slot == 0 ? 1 : 2) << "level " << c.level;
    }
}

TEST_F(WeaponsTest, AShortSlotListFallsBackToTheFirstSlot) {
    PlayerWeapons& weapons = Arm(player, 3);
    // Level 3 asks for slot 14, but only slots 0 to 3 remain. The cut has to come before the first
    // frame, which makes the choice.
    weapons.weaponOrder.resize(4);
    Frames(1);
    EXPECT_EQ(weapons.currentWeapon, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "weapon slot 14"));
}

TEST_F(WeaponsTest, WeaponKeysPickAmongTheOwnedWeapons) {
    PlayerWeapons& weapons = Arm(player, 5);  // owns slots 0 and 3
    Frames(1);
    input.TapKey(Key::Alpha1);
    Frames(2);
    EXPECT_EQ(weapons.currentWeapon, 0);
    // Number keys count through the owned weapons, not the slots: with 0 and 3 owned, key 2 means
    // slot 3 and key 3 means nothing.
    input.TapKey(Key::Alpha2);
    Frames(2);
    EXPECT_EQ(weapons.currentWeapon, 3);
    input.TapKey(Key::Alpha3);
    Frames(2);
    EXPECT_EQ(weapons.currentWeapon, 3) << "no third owned weapon";
    EXPECT_FALSE(weapons.SelectWeapon(7)) << "not owned";
}

TEST_F(WeaponsTest, ShotsHurtTheReceiverAheadAtTheFireRate) {
    PlayerWeapons& weapons = Arm(player, 1);
    DamageReceiver& target = Target("Soldier", 0);
    // Ten times the usual 100, which leaves room for a long run of hits.
    target.hitPoints = 1000.0f;
    int damaged = 0;
    target.onDamaged.AddListener([&](const DamageInfo& hit) {
        ++damaged;
        EXPECT_TRUE(hit.fromPlayer);
        EXPECT_EQ(hit.attacker.Get(), player.object);
    });
    Frames(1);
    WeaponBehavior& gun = *weapons.CurrentWeaponBehavior();
    input.Press("Fire1");
    GameSeconds(1.0);
    input.Release("Fire1");
    Frames(1);
    // One shot at once, then one every 0.15 s (at frame boundaries of 1/60 s).
    EXPECT_GE(damaged, 6);
    // 0.15 s is nine frames, so sixty frames hold shots at 0, 9, 18 up to 54, which is seven. If
    // rounding stretches the gap to ten frames, six fit.
    EXPECT_LE(damaged, 7);
    // Worked out from the counted hits, so it holds for six shots as well as seven.
    EXPECT_FLOAT_EQ(target.hitPoints, 1000.0f - gun.damage * static_cast<float>(damaged));
    EXPECT_GT(player.look->recoilY, 0.0f) << "the view kicked up";
}

TEST_F(WeaponsTest, ARunOfShotsKeepsTheTimeItStarted) {
    PlayerWeapons& weapons = Arm(player, 1);
    Frames(1);
    WeaponBehavior& gun = *weapons.CurrentWeaponBehavior();
    // No frame passes between this reading and the shot, so the two times can match exactly.
    const float start = static_cast<float>(Now());
    gun.Fire();
    GameSeconds(0.15);
    gun.Fire();
    EXPECT_FLOAT_EQ(gun.shootStartTime, start) << "the run goes on";
    // A second is far longer than the 0.15 s between shots, so the next one no longer belongs to
    // the run.
    GameSeconds(1.0);
    gun.Fire();
    EXPECT_FLOAT_EQ(gun.shootStartTime, static_cast<float>(Now())) << "a pause starts a new run";
}

TEST_F(WeaponsTest, AShotOnALayerThirteenTargetRunsTheRuleOnceAndCompletesFiveSecondsLater) {
    PlayerWeapons& weapons = Arm(player, 1);
    DamageReceiver& zombie = Target("Zombie", WeaponBehavior::kZombieLayer);
    zombie.hitPoints = 1000.0f;
    Frames(1);
    WeaponBehavior& gun = *weapons.CurrentWeaponBehavior();
    std::vector<std::string> shot;
    int completed = 0;
    gun.onZombieShot.AddListener([&](GameObject& o) { shot.push_back(o.name); });
    gun.onCompleted.AddListener([&] { ++completed; });

    gun.Fire();
    EXPECT_EQ(log.Count(LogLevel::Info, "shoot"), 1);
    EXPECT_EQ(shot, std::vector<std::string>{"Zombie"});
    GameSeconds(1.0);
    gun.Fire();  // firing on at the fallen zombie
    EXPECT_EQ(log.Count(LogLevel::Info, "shoot"), 1);
    EXPECT_EQ(shot.size(), 1u);
    // Brings the time since the first shot to 4.9 s; the 0.2 s that follow carry it past five.
    GameSeconds(3.9);
    EXPECT_EQ(completed, 0);
    GameSeconds(0.2);
    EXPECT_EQ(completed, 1);
    // Reaches 7.1 s. Had the second shot, fired at 1.0 s, started a countdown of its own, it would
    // have completed at 6.0 s and been counted here.
    GameSeconds(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(zombie.hitPoints, 1000.0f - 2.0f * gun.damage) << "both shots still hurt";
}

TEST_F(WeaponsTest, TheRuleNeedsLayerThirteenAndAReceiver) {
    PlayerWeapons& weapons = Arm(player, 1);
    // Each target lacks one half of the rule: the soldier has a receiver but the wrong layer, the
    // crate the right layer but no receiver.
    Target("Soldier", 12);
    Box("Crate", player.view->Position() + glm::vec3(2, 0, 5), {1, 1, 1}).gameObject().layer =
        WeaponBehavior::kZombieLayer;
    Frames(1);
    WeaponBehavior& gun = *weapons.CurrentWeaponBehavior();
    int shot = 0;
    gun.onZombieShot.AddListener([&](GameObject&) { ++shot; });
    gun.Fire();
    // The crate is 2 to the side and 5 ahead, and atan(2 / 5) is about 21.8 degrees.
    player.look->SetView(21.8f, 0.0f);  // at the crate
    Frames(1);
    gun.Fire();
    EXPECT_EQ(shot, 0);
    EXPECT_FALSE(log.Contains("shoot"));
}

TEST_F(WeaponsTest, NothingFiresDuringAnOffhandThrowOrWhenDead) {
    PlayerWeapons& weapons = Arm(player, 1);
    DamageReceiver& target = Target("Soldier", 0);
    weapons.grenades = 1;
    glm::vec3 thrownFrom(0.0f);
    int thrown = 0;
    weapons.onOffhandThrow.AddListener([&](const glm::vec3& from, const glm::vec3&) {
        ++thrown;
        thrownFrom = from;
    });
    Frames(1);
    input.TapKey(Key::G);
    Frames(2);
    EXPECT_TRUE(weapons.offhandThrowActive);
    // Held from here until the throw has ended: at 0.3 s the target is unhurt, and by 0.9 s the
    // same press has begun to fire.
    input.Press("Fire1");
    GameSeconds(0.3);
    EXPECT_FLOAT_EQ(target.hitPoints, 100.0f);
    GameSeconds(0.6);
    EXPECT_FALSE(weapons.offhandThrowActive);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(weapons.grenades, 0);
    EXPECT_LT(target.hitPoints, 100.0f) << "fires once the throw is over";

    input.Release("Fire1");
    Frames(1);
    player.controller->ApplyDamage(100.0f);
    // Read after the player's death, because the number of shots fired before it is not fixed.
    const float left = target.hitPoints;
    input.Press("Fire1");
    GameSeconds(0.5);
    EXPECT_FLOAT_EQ(target.hitPoints, left);
}

}  // namespace
}  // namespace hh::test
