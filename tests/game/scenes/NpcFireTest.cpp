/*
 * Fires an NPC's gun at the player in a loaded level and watches what follows: a failure after a
 * fatal shot, a win that stands despite one, and the red flash of a hit survived. Each test loads
 * the level and runs two frames before Arm, which finds the player in the scene and sets the
 * pointers that Shoot and Controller dereference.
 */
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Image.h"

namespace hh::test {
namespace {

// An NPC's gun two metres to the player's left, firing at the player's body only.
class NpcFireTest : public LevelPlayFixture {
protected:
    void Arm(float damage) {
        player = Find("Player");
        ASSERT_NE(player, nullptr);
        GameObject& gunman = engine->CreateObject("Gunman");
        gunman.transform.SetPosition(player->transform.Position() - player->transform.Right() * 2.0f);
        gun = &gunman.AddComponent<NpcAttack>();
        gun->damage = damage;
        // Without spread the shot keeps to the point aimed at, so one shot is enough for a test.
        gun->spread = 0.0f;
        gun->hitMask = LayerMask::GetMask(player->layer);
    }
    void Shoot() { ASSERT_TRUE(gun->Fire(player->transform.Position())); }
    PlayerController& Controller() const { return *player->GetComponent<PlayerController>(); }

    GameObject* player = nullptr;
    NpcAttack* gun = nullptr;
};

TEST_F(NpcFireTest, APlayerKilledByNpcFireFailsTheLevelOnceTwoSecondsLater) {
    LoadLevel(2);
    Frames(2);
    Arm(100.0f);
    log.Clear();
    Shoot();
    ASSERT_TRUE(Controller().IsDead());
    // The two waits bracket the delay: 1.95 s is just short of 2 s, and 2.05 s just past it.
    GameSeconds(1.95);
    EXPECT_FALSE(FailedShown());
    GameSeconds(0.1);
    EXPECT_TRUE(FailedShown()) << "2 s after the fatal shot";

    // A second shot and the movement's own death flag both try to fail the level again.
    Shoot();
    player->GetComponent<PlayerMovement>()->dead = true;
    GameSeconds(4.0);
    EXPECT_EQ(Failures(), 1) << "the level fails once";
    EXPECT_EQ(Completions(), 0);
}

TEST_F(NpcFireTest, KilledInsideTheCompletionsDelayTheLevelIsStillWon) {
    LoadLevel(2);
    Frames(2);
    Arm(100.0f);
    log.Clear();
    GrabAll();
    GameSeconds(1.0);
    // The shot falls 1 s after the last pickup, and the 4 s that follow outlast the 2 s a failure
    // would take.
    Shoot();
    GameSeconds(4.0);
    EXPECT_TRUE(CompleteShown());
    EXPECT_FALSE(FailedShown());
    EXPECT_EQ(Failures(), 0);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(NpcFireTest, AHitFlashesTheScreenRedAndFades) {
    LoadLevel(2);
    Frames(2);
    Arm(10.0f);
    const Image* flash = Find("HurtFlash") ? Find("HurtFlash")->GetComponent<Image>() : nullptr;
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0f);
    Shoot();
    EXPECT_FLOAT_EQ(Controller().health, 90.0f);
    EXPECT_FALSE(Controller().IsDead());
    EXPECT_FLOAT_EQ(flash->color.a, 0.45f);
    EXPECT_GT(flash->color.r, 0.5f);
    GameSeconds(0.7);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0f) << "gone 0.6 s after the hit";
    EXPECT_FALSE(FailedShown());
}

}  // namespace
}  // namespace hh::test
