/*
 * Fires NpcAttack from a shooter NPC and checks what the shot or blow reaches, how much it hurts
 * and when. Fire starts an attack and reports whether it did; the first bullet lands inside that
 * call, while further burst shots and melee blows arrive as game time passes. Results are read
 * from the victim's hit points, the onImpact listener and, for the player, the controller's health
 * and events. NpcShootsPlayerTest reuses the same shooter against the player.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/render/Light.h"

namespace hh::test {
namespace {

// A shooter 30 units down +Z from the player, and a lane of targets along +X from it.
class NpcAttackTest : public NpcFixture {
protected:
    NpcAttackTest() : shooter(Npc("Shooter", {0, 1, 30}, 2)) {
        attack = &shooter.object->AddComponent<NpcAttack>();
        // With no spread a shot goes exactly where it is aimed, and 10 damage against 100 hit
        // points makes the number of hits readable: 90 is one, 70 is three.
        attack->spread = 0.0f;
        attack->damage = 10.0f;
        shooter.brain->attackComponent = *attack;
        attack->onImpact.AddListener([this](const RaycastHit& hit) { impacts.push_back(hit.gameObject().name); });
    }

    glm::vec3 Eyes() const { return shooter.brain->EyePoint(); }
    // A point on the lane, at the shooter's eye height.
    glm::vec3 Lane(float x) const { return Eyes() + glm::vec3(x, 0, 0); }

    KitNpc Victim(float x, int faction = 1) {
        KitNpc victim = Npc("Victim", {x, 1, 30}, faction);
        victim.receiver->hitPoints = 100.0f;
        return victim;
    }

    KitNpc shooter;
    NpcAttack* attack = nullptr;
    std::vector<std::string> impacts;
};

TEST_F(NpcAttackTest, AShotHitsTheFirstSolidThingOnItsLine) {
    KitNpc victim = Victim(8.0f);
    Box("Wall", Lane(4.0f), {0.3f, 3, 3});
    Box("Trigger", Lane(2.0f), {0.3f, 3, 3}, true);  // a trigger volume takes nothing
    // Along the line come the trigger at 2, the wall at 4 and the victim at 8. A single impact
    // named Wall shows that the trigger was passed unreported and that the shot went no further.
    ASSERT_TRUE(attack->Fire(Lane(8.0f)));
    EXPECT_EQ(impacts, std::vector<std::string>{"Wall"});
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 100.0f) << "the wall takes the shot";
}

TEST_F(NpcAttackTest, AShotHurtsTheNpcItHitsAsThisNpcsAttack) {
    KitNpc victim = Victim(8.0f);
    // Starts the stamp in the past, so that a match with Now() has to come from this hit.
    victim.brain->attackedTime = -16.0f;
    Ref<GameObject> attacker;
    victim.receiver->onDamaged.AddListener([&](const DamageInfo& hit) { attacker = hit.attacker; });
    ASSERT_TRUE(attack->Fire(Lane(8.0f)));
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 90.0f);
    EXPECT_EQ(attacker.Get(), shooter.object);
    EXPECT_FLOAT_EQ(victim.brain->attackedTime, static_cast<float>(Now()));
    EXPECT_FLOAT_EQ(shooter.receiver->hitPoints, 100.0f) << "the shot leaves the shooter's own body";
}

TEST_F(NpcAttackTest, ATargetBeyondTheRangeIsNotHit) {
    attack->range = 10.0f;
    // The body has a radius of 0.3, so even its near side at 11.7 lies past the range of 10.
    KitNpc victim = Victim(12.0f);
    attack->Fire(Lane(12.0f));
    EXPECT_TRUE(impacts.empty());
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 100.0f);
}

TEST_F(NpcAttackTest, ShotsSpreadWithinTheirCone) {
    attack->spread = 4.0f;
    Box("Backstop", Lane(10.0f), {0.2f, 20, 20});
    std::vector<glm::vec3> points;
    attack->onImpact.AddListener([&](const RaycastHit& hit) { points.push_back(hit.point); });
    for (int i = 0; i < 200; ++i) {
        // No frame runs between these calls, yet each must be accepted: a single-shot attack is
        // over when Fire returns.
        ASSERT_TRUE(attack->Fire(Lane(10.0f)));
    }
    ASSERT_EQ(points.size(), 200u);
    // The backstop is 0.2 thick and centred at 10, so shots strike its near face at 9.9. A 4
    // degree cone is 9.9 * tan(4) = about 0.69 wide there, measured from its axis.
    const float face = 10.0f - 0.1f;
    const float cone = face * std::tan(glm::radians(4.0f));
    float widest = 0.0f;
    for (const glm::vec3& p : points) {
        // The shots travel along X, so their distance from the aim line lies in Y and Z.
        const glm::vec2 off(p.y - Eyes().y, p.z - Eyes().z);
        widest = std::max(widest, glm::length(off));
    }
    EXPECT_LE(widest, cone + 0.01f);
    EXPECT_GT(widest, cone * 0.5f) << "the shots do spread";
}

TEST_F(NpcAttackTest, EachShotFlashesTheMuzzleAndSoundsInThreeD) {
    GameObject& flash = engine->CreateObject("Muzzle Flash");
    flash.transform.SetParent(&shooter.object->transform, false);
    Light& light = flash.AddComponent<Light>();
    attack->muzzleFlash = light;
    // 4000 samples at 8000 a second last half a second, long enough to be still playing when
    // checked right after the shot.
    attack->attackSound = AudioClip::FromSamples("bang", 1, 8000, std::vector<float>(4000, 0.2f));
    // Switched off first, so that finding it on afterwards is the work of Fire.
    light.SetEnabled(false);
    attack->Fire(Lane(5.0f));
    EXPECT_TRUE(light.Enabled());
    ASSERT_NE(attack->Source(), nullptr);
    EXPECT_TRUE(attack->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(attack->Source()->SpatialBlend(), 1.0f);
    GameSeconds(0.1);
    EXPECT_FALSE(light.Enabled()) << "the flash lasts 0.05 s";
}

TEST_F(NpcAttackTest, ABurstIsOneAttack) {
    attack->shotsPerAttack = 3;
    attack->burstInterval = 0.1f;
    KitNpc victim = Victim(6.0f);
    ASSERT_TRUE(attack->Fire(Lane(6.0f)));
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 90.0f);
    EXPECT_FALSE(attack->Fire(Lane(6.0f))) << "an attack is still running";
    // The shots fall at 0, 0.1 and 0.2 s, so all three have landed by 0.25 s: 100 - 30 = 70. The
    // refused Fire in between must add nothing, or this would be lower.
    GameSeconds(0.25);
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 70.0f);
    EXPECT_FALSE(attack->Attacking());
    EXPECT_TRUE(attack->Fire(Lane(6.0f)));
}

TEST_F(NpcAttackTest, AShooterKilledMidBurstFiresNoMore) {
    attack->shotsPerAttack = 3;
    attack->burstInterval = 0.1f;
    KitNpc victim = Victim(6.0f);
    ASSERT_TRUE(attack->Fire(Lane(6.0f)));
    shooter.receiver->ApplyDamage(1000.0f);
    // Long enough for the shots due at 0.1 and 0.2 s, which would have left 70 hit points.
    GameSeconds(0.3);
    EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 90.0f) << "only the shot before the death";
    EXPECT_FALSE(attack->Attacking());
}

TEST_F(NpcAttackTest, AMeleeBlowLandsAfterItsSwingWithinReachOnly) {
    attack->kind = NpcAttack::Kind::Melee;
    attack->meleeRange = 1.8f;
    attack->meleeDelay = 0.25f;
    struct Case {
        const char* what;
        float x;
        bool wall;
        bool hit;
    };
    // At 2.5 the victim's near side is still 2.2 away, past the reach of 1.8. The one behind the
    // wall stands at 1.5, within reach, so the wall alone can save it.
    const Case cases[] = {{"in reach", 1.2f, false, true}, {"out of reach", 2.5f, false, false},
                          {"behind a wall", 1.5f, true, false}};
    for (const Case& c : cases) {
        KitNpc victim = Victim(c.x);
        GameObject* wall = c.wall ? &Box("Wall", Lane(0.8f), {0.1f, 3, 3}).gameObject() : nullptr;
        ASSERT_TRUE(attack->Fire(Lane(c.x))) << c.what;
        EXPECT_FLOAT_EQ(victim.receiver->hitPoints, 100.0f) << c.what << ": the swing comes first";
        // Just past the 0.25 s swing, so a blow that is going to land has landed.
        GameSeconds(0.3);
        EXPECT_FLOAT_EQ(victim.receiver->hitPoints, c.hit ? 90.0f : 100.0f) << c.what;
        // The victim and wall must be gone before the next case, or they would stand in the lane
        // between the shooter and its new victim.
        Destroy(*victim.object);
        if (wall) Destroy(*wall);
        Frames(1);
    }
}

// The player 30 units up the lane from the shooter, in its line of fire.
class NpcShootsPlayerTest : public NpcAttackTest {
protected:
    // The player's origin is the middle of the capsule, so a shot aimed here meets the body well
    // away from its edges.
    glm::vec3 PlayerChest() const { return player.Position(); }
};

TEST_F(NpcShootsPlayerTest, AHitLowersHealthWithARedFlashAndAKick) {
    int hurts = 0;
    player.controller->onHurt.AddListener([&](const DamageInfo&) { ++hurts; });
    std::vector<float> flashes;
    player.controller->onHurtFlash.AddListener([&](float strength) { flashes.push_back(strength); });
    Frames(2);
    const float pitchBefore = player.look->recoilY;
    ASSERT_TRUE(attack->Fire(PlayerChest()));
    EXPECT_FLOAT_EQ(player.controller->health, 90.0f);
    EXPECT_EQ(hurts, 1);
    ASSERT_FALSE(flashes.empty());
    EXPECT_FLOAT_EQ(flashes.back(), 1.0f);
    EXPECT_GT(player.look->recoilY, pitchBefore) << "the view kicks";

    // Half of the 0.6 s fade, so the flash should be somewhere near the middle; the wide bounds
    // leave room for frame steps. The next wait brings the total to 0.65 s, just past the end.
    GameSeconds(0.3);
    EXPECT_GT(player.controller->hurtFlash, 0.3f);
    EXPECT_LT(player.controller->hurtFlash, 0.7f);
    GameSeconds(0.35);
    EXPECT_FLOAT_EQ(player.controller->hurtFlash, 0.0f) << "gone 0.6 s after the hit";
    EXPECT_FLOAT_EQ(flashes.back(), 0.0f);
}

TEST_F(NpcShootsPlayerTest, ThePlayerKilledByNpcFireDiesOnce) {
    int died = 0;
    player.controller->onDied.AddListener([&] { ++died; });
    attack->damage = 40.0f;
    // Health goes 100, 60, 20, -20: the third shot kills, and the value is not held at zero. The
    // last two shots hit a dead player and must change neither the health nor the death count.
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_TRUE(attack->Fire(PlayerChest()));
        Frames(1);
    }
    EXPECT_TRUE(player.controller->IsDead());
    EXPECT_EQ(died, 1);
    EXPECT_FLOAT_EQ(player.controller->health, -20.0f) << "hits on a dead player change nothing";
}

TEST_F(NpcShootsPlayerTest, ThePlayerKilledByNpcFireFailsOnceTwoSecondsLater) {
    int failures = 0;
    player.movement->onFailed.AddListener([&] { ++failures; });
    Frames(2);
    attack->damage = 100.0f;
    ASSERT_TRUE(attack->Fire(PlayerChest()));
    ASSERT_TRUE(player.controller->IsDead());
    // The waits of 1.95 and 0.1 s close in on the 2 s delay from both sides.
    GameSeconds(1.95);
    EXPECT_EQ(failures, 0);
    GameSeconds(0.1);
    EXPECT_EQ(failures, 1) << "2 s after the fatal shot";

    attack->Fire(PlayerChest());
    player.movement->dead = true;  // an enemy's kill on top of it
    // Longer than the 2 s delay, so a second failure started by the late shot or by the flag would
    // have shown itself by now.
    GameSeconds(3.0);
    EXPECT_EQ(failures, 1) << "a level fails once";
}

}  // namespace
}  // namespace hh::test
