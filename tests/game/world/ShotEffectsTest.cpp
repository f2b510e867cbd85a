/*
 * Fires an NpcAttack at a wall and inspects the particles that ShotEffects makes from it. The
 * fixture places both components on one gunman, and the tests call Fire, run a frame and read the
 * spark and muzzle flash systems. A shot that strikes must give both effects for a short time,
 * while a melee blow gives neither and a miss gives no sparks.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/world/ShotEffects.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/world/WorldFixture.h"

namespace hh::test {
namespace {

// A gunman at the origin facing a wall 6 m ahead (+Z), its muzzle at shoulder height.
class ShotEffectsTest : public WorldFixture {
protected:
    ShotEffectsTest() {
        GameObject& wall = engine->CreateObject("Wall");
        // The wall is 0.2 thick and centred at 6.1, so its near face lies at z = 6.0, the limit
        // used for the sparks.
        wall.transform.SetPosition({0, 1.5f, 6.1f});
        wall.AddComponent<BoxCollider>().size = {6, 3, 0.2f};
        GameObject& gunman = engine->CreateObject("Gunman");
        GameObject& muzzle = engine->CreateObject("Muzzle");
        muzzle.transform.SetParent(&gunman.transform, false);
        muzzle.transform.SetLocalPosition({0.2f, 1.4f, 0.5f});
        attack = &gunman.AddComponent<NpcAttack>();
        attack->muzzle = muzzle.transform;
        // Without spread the shot goes exactly where it is aimed, so the point of impact is known.
        attack->spread = 0.0f;
        // The effects are given neither the attack nor the muzzle, so they have to find them from
        // their own object.
        effects = &gunman.AddComponent<ShotEffects>();
    }

    NpcAttack* attack = nullptr;
    ShotEffects* effects = nullptr;
};

TEST_F(ShotEffectsTest, AShotThrowsSparksOffTheWallItStrikesAndFlashesAtTheMuzzle) {
    // The particle systems are looked at after the first frame, which gives the component time to
    // set them up.
    Frames(1);
    ASSERT_NE(effects->Sparks(), nullptr);
    EXPECT_EQ(effects->Sparks()->ParticleCount(), 0);
    // Aimed from the muzzle straight ahead at the wall's face, with the same x and y.
    ASSERT_TRUE(attack->Fire({0.2f, 1.4f, 6.0f}));
    Frames(1);
    ASSERT_GT(effects->Sparks()->ParticleCount(), 8);
    for (const ParticleSystem::Particle& spark : effects->Sparks()->Particles()) {
        EXPECT_LT(spark.position.z, 6.0f + 1e-3f) << "on this side of the wall";
        EXPECT_GT(spark.position.z, 5.4f) << "at the wall";
        EXPECT_LT(spark.velocity.z, 0.0f) << "thrown back towards the shooter";
    }
    ASSERT_GT(effects->MuzzleFlash()->ParticleCount(), 0);
    for (const ParticleSystem::Particle& flame : effects->MuzzleFlash()->Particles())
        EXPECT_LT(glm::distance(flame.position, glm::vec3(0.2f, 1.4f, 0.5f)), 0.2f) << "at the muzzle";
    GameSeconds(0.6);
    EXPECT_EQ(effects->Sparks()->ParticleCount(), 0) << "sparks die within half a second";
    EXPECT_EQ(effects->MuzzleFlash()->ParticleCount(), 0);
}

TEST_F(ShotEffectsTest, AMeleeBlowAndAShotIntoNothingMakeNone) {
    attack->kind = NpcAttack::Kind::Melee;
    // The range of 10 takes in the wall 6 m away, so the blow is not held back by distance and its
    // kind alone explains the missing effects.
    attack->meleeRange = 10.0f;
    Frames(1);
    ASSERT_TRUE(attack->Fire({0.2f, 1.4f, 6.0f}));
    GameSeconds(0.4);
    EXPECT_EQ(effects->Sparks()->ParticleCount(), 0);
    EXPECT_EQ(effects->MuzzleFlash()->ParticleCount(), 0);
    attack->kind = NpcAttack::Kind::Shot;
    ASSERT_TRUE(attack->Fire({0.2f, 1.4f, -6.0f}));  // away from the wall: nothing struck
    // Only the sparks are checked here, since this shot does leave the muzzle.
    Frames(1);
    EXPECT_EQ(effects->Sparks()->ParticleCount(), 0);
}

}  // namespace
}  // namespace hh::test
