/*
 * Drives MouseLook through scripted mouse axes and checks the yaw and pitch it counts against the
 * rotation that reaches the camera rig and the player's body. The counted aim and the rig can
 * differ by design: recoil moves the rig but not the pitch, and third person moves the yaw but not
 * the rig.
 */
#include <cmath>

#include "KitFixture.h"

namespace hh::test {
namespace {

class MouseLookTest : public KitFixture {
protected:
    // The player is spawned in the initialiser, once the base has laid the floor, and two frames
    // run before a test touches the input.
    MouseLookTest() : player(SpawnPlayer()) { Frames(2); }

    float RigYaw() const { return player.look->transform().EulerAngles().y; }
    float RigPitchUp() const {
        // Euler angles may come back as 0 to 360 with looking down positive. Looking up 30 degrees
        // then reads 330, which becomes -30 and, negated, 30.
        const float x = player.look->transform().EulerAngles().x;
        return -(x > 180.0f ? x - 360.0f : x);
    }

    KitPlayer player;
};

TEST_F(MouseLookTest, TurnsAndPitchesWithTheLookInputWithinLimits) {
    input.SetAxis("Mouse X", 1.0f);
    input.SetAxis("Mouse Y", 1.0f);
    Frames(10);
    EXPECT_NEAR(player.look->yaw, 30.0f, 1e-3f) << "3 degrees a frame";
    EXPECT_NEAR(RigYaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(RigPitchUp(), 30.0f, 1e-3f) << "up is positive";
    // At 3 degrees a frame this asks for 120 degrees more, so the pitch must stop at its limit.
    Frames(40);
    EXPECT_FLOAT_EQ(player.look->pitch, player.look->maximumPitch);
    input.SetAxis("Mouse Y", -1.0f);
    Frames(100);
    EXPECT_FLOAT_EQ(player.look->pitch, player.look->minimumPitch);
}

TEST_F(MouseLookTest, TheBodyFacesTheRigUnlessTheCameraOrbitsAnIdlePlayer) {
    input.SetAxis("Mouse X", 2.0f);
    Frames(15);
    input.SetAxis("Mouse X", 0.0f);
    Frames(3);
    EXPECT_NEAR(player.object->transform.EulerAngles().y, RigYaw(), 1e-2f);

    player.look->idleOrbit = true;
    // The facing is taken after the body has caught up with the rig, so later turning can only
    // come from the orbiting input.
    const float facing = player.object->transform.EulerAngles().y;
    input.SetAxis("Mouse X", 2.0f);
    Frames(15);
    EXPECT_NEAR(player.object->transform.EulerAngles().y, facing, 1e-2f);
}

TEST_F(MouseLookTest, InThirdPersonItCountsButLeavesTheRigToTheCamera) {
    player.look->thirdPerson = true;
    const glm::quat before = player.look->transform().Rotation();
    input.SetAxis("Mouse X", 1.0f);
    Frames(10);
    EXPECT_NEAR(player.look->yaw, 30.0f, 1e-3f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(player.look->transform().Rotation(), before), 1.0f, 1e-4f) << "not turned by the look";
}

TEST_F(MouseLookTest, RecoilKicksTheViewAndWearsOff) {
    player.look->AddRecoil(4.0f, 0.0f);
    Frames(1);
    EXPECT_GT(RigPitchUp(), 3.0f);
    GameSeconds(1.0);
    EXPECT_LT(std::abs(player.look->recoilY), 0.01f);
    EXPECT_NEAR(RigPitchUp(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(player.look->pitch, 0.0f) << "the aim itself never moved";
}

TEST_F(MouseLookTest, APausedGameHoldsTheView) {
    engine->SetTimeScale(0.0);
    input.SetAxis("Mouse X", 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(player.look->yaw, 0.0f);
}

}  // namespace
}  // namespace hh::test
