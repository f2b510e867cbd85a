/*
 * Checks CameraControl in first person on the rig built by CameraFixture, along with its static
 * angle clamp, which needs no rig. A test changes the input, the player or the controller's
 * fields, steps frames or game seconds, and compares the camera's transform or the weapon dip in
 * IronSights with the expected result. Timing matters throughout: the view levels out faster in
 * the level's first second, and a forced move noted in movingTime suspends smoothing and the
 * landing dip for a while. Tests that need a quiet start call Settle() first, and those about the
 * start itself do not.
 */
#include <algorithm>
#include <cmath>

#include "CameraFixture.h"

namespace hh::test {
namespace {

TEST(ClampAngleTest, TakesTheSignedRemainderThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // The remainder by 360 keeps the sign of the angle and is not wrapped to the nearest turn.
    // Thus 350 in [-25, 85] stays 350 and clamps to 85 rather than being read as -10, while 725
    // becomes 5 and 360 becomes 0.
    for (const Case c : {Case{-370, -360, 360, -10}, Case{370, -360, 360, 10}, Case{350, -25, 85, 85},
                         Case{-30, -25, 85, -25}, Case{725, -360, 360, 5}, Case{-725, -360, 360, -5},
                         Case{40, -25, 85, 40}, Case{360, -25, 85, 0}})
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

class CameraControlTest : public CameraFixture {
protected:
    // Past the first second of the level and the hold after the initial movingTime of 0.
    void Settle() { GameSeconds(1.2); }
    // The camera's own pitch, in degrees, from its local rotation.
    float CameraPitch() const {
        // Angles above 180 are turned into negative ones, for example 350 into -10, so that
        // pitches on either side of level compare as close numbers.
        const float x = mainCamera->LocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

TEST_F(CameraControlTest, SetsUpFromTheRigAndPublishesThePlayer) {
    // The fixture hands the camera just playerObj; the other references checked here are filled in
    // by the camera itself during its first frame.
    Frames(1);
    EXPECT_EQ(CameraControl::instance.Get(), camera);
    EXPECT_EQ(camera->playerObj.Get(), &player->gameObject());
    EXPECT_EQ(camera->weaponObj.Get(), &sway->gameObject());
    EXPECT_EQ(camera->lookComponent.Get(), look);
    EXPECT_EQ(camera->movementComponent.Get(), movement);
    EXPECT_EQ(camera->playerComponent.Get(), controller);
    EXPECT_EQ(camera->swayComponent.Get(), sway);
    EXPECT_EQ(camera->bodyComponent.Get(), body);
}

TEST_F(CameraControlTest, WithoutAPlayerItReportsAndStaysPut) {
    // The reference is cleared before any frame runs, so the camera meets the missing player while
    // setting up.
    camera->playerObj.Reset();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no playerObj"));
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(CameraControlTest, FollowsThePlayerAndTheLeanInFirstPerson) {
    // This offset lifts the follow point from the player's origin to the eyes. Tests that leave it
    // alone expect the camera at player->Position() instead.
    camera->dampOriginY = movement->EyeHeight();
    Settle();
    const glm::vec3 eyes = player->Position() + glm::vec3(0, movement->EyeHeight(), 0);
    EXPECT_NEAR(glm::length(mainCamera->Position() - eyes), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(cameraParent->Position() - eyes), 0.0f, 1e-3f);

    input.PressKey(Key::R);
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(movement->leanPos, movement->leanDistance);
    EXPECT_NEAR(glm::length(mainCamera->Position() - (eyes + player->Right() * movement->leanPos)), 0.0f, 1e-3f);
    // Leaning right rolls the view right: the camera's right side dips.
    EXPECT_LT(mainCamera->Right().y, -0.01f);
}

TEST_F(CameraControlTest, APausedGameLeavesTheCameraWhereItWas) {
    Settle();
    // A tilted view and a moved player give the camera something to correct, so any work done
    // while paused would show up in the comparisons below.
    mainCamera->SetLocalEulerAngles({10, 0, 0});
    const glm::vec3 at = mainCamera->Position();
    const glm::quat facing = mainCamera->Rotation();
    engine->SetTimeScale(0.0);
    player->SetPosition(player->Position() + glm::vec3(2, 0, 0));
    input.Tap("CameraToggle");
    Frames(30);
    EXPECT_NEAR(glm::length(mainCamera->Position() - at), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(mainCamera->Rotation(), facing)), 1.0f, 1e-6f);
    EXPECT_FALSE(camera->thirdPersonActive) << "the toggle is not read while paused";

    engine->SetTimeScale(1.0);
    GameSeconds(1.0);
    EXPECT_NEAR(glm::length(mainCamera->Position() - player->Position()), 0.0f, 0.01f) << "and catches up after";
}

TEST_F(CameraControlTest, TheViewLevelsOutFastDuringTheLevelsFirstSecond) {
    struct Case {
        const char* when;
        double at;
        float returnSpeed;
    };
    sights->rollReturnSpeed = 2.0f;
    // With rollReturnSpeed at 2 the usual step takes 2/60 of the tilt, leaving about 9.67 of 10
    // degrees after one frame. In the first second the speed is 32, which leaves about 4.67.
    for (const Case c : {Case{"in the first second", 0.5, 32.0f}, Case{"after it", 2.0, 2.0f}}) {
        GameSeconds(c.at - Now());
        mainCamera->SetLocalEulerAngles({10, 0, 0});
        Frames(1);
        // The slerp towards rest takes dt * returnSpeed of the angle away.
        EXPECT_NEAR(CameraPitch(), 10.0f * (1.0f - c.returnSpeed / 60.0f), 0.02f) << c.when;
    }
}

TEST_F(CameraControlTest, AForcedMoveSnapsTheCameraForThreeQuartersOfASecond) {
    Settle();
    // movingTime holds the game time of the last forced move, so setting it to now begins the hold
    // with the next frame.
    camera->movingTime = static_cast<float>(Now());
    const glm::vec3 to = player->Position() + glm::vec3(3, 0, 0);
    player->SetPosition(to);
    Frames(1);
    EXPECT_NEAR(glm::length(mainCamera->Position() - to), 0.0f, 1e-3f) << "no smoothing";
    EXPECT_FLOAT_EQ(camera->lerpSpeedAmt, 0.0f);

    // 0.8 s is just past the hold of 0.75 s, so the next jump of 3 units must leave the camera
    // well behind after one frame.
    GameSeconds(0.8);
    player->SetPosition(player->Position() + glm::vec3(3, 0, 0));
    Frames(1);
    EXPECT_GT(glm::length(mainCamera->Position() - player->Position()), 1.0f) << "smoothing is back";
}

// Standing on the ground from the start is a landing: 20 a second down for half of 0.35 s, over 96.
constexpr float kLandingDip = -20.0f * 0.175f / 96.0f;

// One start of the level: movingTime is set before the first frame, and lowest is the deepest
// weapon dip expected from it.
struct DipCase {
    const char* when;
    float movingTime;
    float lowest;
};

class LandingDipHoldTest : public CameraControlTest, public ::testing::WithParamInterface<DipCase> {};

TEST_P(LandingDipHoldTest, ReachesTheWeaponOnlyAfterTheForcedMoveHold) {
    // Settle() is left out because the landing under test happens at the very start. The 40 frames
    // last about 0.67 s, longer than the dip of 0.35 s but shorter than the hold. With movingTime
    // 0 the hold covers the whole dip; with -10 it ended long before, and the dip reaches about
    // -0.036.
    camera->movingTime = GetParam().movingTime;
    float lowest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        lowest = std::min(lowest, sights->jumpAmt);
    }
    EXPECT_NEAR(lowest, GetParam().lowest, 0.004f);
    EXPECT_FLOAT_EQ(sights->jumpAmt, 0.0f) << "over after 0.35 s";
}

INSTANTIATE_TEST_SUITE_P(AtTheStart, LandingDipHoldTest,
                         ::testing::Values(DipCase{"within the hold", 0.0f, 0.0f},
                                           DipCase{"long after a move", -10.0f, kLandingDip}));

TEST_F(CameraControlTest, AJumpsLandingDipsTheWeapon) {
    // Settling first gets the landing at the start out of the way, so the dip measured below
    // belongs to the jump.
    Settle();
    input.Tap("Jump");
    float lowest = 0.0f;
    bool wasJumping = false;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The player is also not jumping before takeoff, so a landing counts only once a jump has
        // been seen.
        wasJumping = wasJumping || movement->jumping;
        landed = landed || (wasJumping && !movement->jumping);
        if (!landed) {
            EXPECT_FLOAT_EQ(sights->jumpAmt, 0.0f) << "nothing while airborne";
        }
        lowest = std::min(lowest, sights->jumpAmt);
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(lowest, kLandingDip, 0.004f);
    EXPECT_FLOAT_EQ(sights->jumpAmt, 0.0f) << "back up";
}

TEST_F(CameraControlTest, OffItsUsualPlaceThePlayerIsFollowedAlmostRigidly) {
    Settle();
    // The smoothing value moves towards its target by at most 1/60 a frame. Changing the parent
    // makes 0.01 the target, which the fourth frame has reached, and removing the parent makes it
    // climb again at the same rate.
    EXPECT_FLOAT_EQ(camera->lerpSpeedAmt, camera->camSmoothSpeed);
    GameObject& lift = engine->CreateObject("Lift");
    player->SetParent(&lift.transform, true);
    Frames(1);
    EXPECT_NEAR(camera->lerpSpeedAmt, camera->camSmoothSpeed - 1.0f / 60.0f, 1e-5f) << "at most dt a frame";
    Frames(3);
    EXPECT_FLOAT_EQ(camera->lerpSpeedAmt, 0.01f);
    player->SetParent(nullptr, true);
    Frames(1);
    EXPECT_NEAR(camera->lerpSpeedAmt, 0.01f + 1.0f / 60.0f, 1e-5f);
}

TEST_F(CameraControlTest, CameraClipsDriveTheViewWhilePlaying) {
    // Both keys hold the same 8 degrees of roll, so the value does not depend on where in the 0.5
    // s clip the frame samples it.
    clips->clips.push_back({"shake", 0.5f, {{0, 0, 8}, {0, 0, 8}}});
    Settle();
    ASSERT_TRUE(clips->Play("shake"));
    Frames(1);
    EXPECT_FLOAT_EQ(camera->CameraRollAmt, 8.0f);
    EXPECT_GT(mainCamera->LocalEulerAngles().z, 1.0f);
    GameSeconds(0.6);
    EXPECT_FALSE(clips->IsPlaying());
    EXPECT_FLOAT_EQ(camera->CameraRollAmt, 0.0f);
}

}  // namespace
}  // namespace hh::test
