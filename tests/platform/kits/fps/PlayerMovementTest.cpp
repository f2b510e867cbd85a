/*
 * Drives a player with simulated input and checks the movement: speeds, stances, jumping, falling,
 * leaning, sprint events and death. The fixture lets the capsule settle on the floor before a test
 * starts, as many checks compare against that resting state. Stances are toggles, so a test has to
 * keep track of the current one and undo it when the next case expects a standing player. Timing
 * is given in game seconds or frames. A derived fixture adds a counter for the failure event that
 * follows a death.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "KitFixture.h"
#include "platform/kits/fps/PlayerController.h"

namespace hh::test {
namespace {

class PlayerMovementTest : public KitFixture {
protected:
    PlayerMovementTest() : player(SpawnPlayer()) { Frames(5); }  // settled on the floor

    // Horizontal ground covered in one second of steady walking (the axis eases in first).
    float SpeedWhileHolding(float vertical) {
        // The first second is not measured. The distance covered in the next one equals the speed
        // in units per second, so 3 units means a speed of 3.
        input.SetAxis("Vertical", vertical);
        GameSeconds(1.0);
        const glm::vec3 from = player.Position();
        GameSeconds(1.0);
        const glm::vec3 to = player.Position();
        input.SetAxis("Vertical", 0.0f);
        return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    }

    enum class Stance { Standing, Crouched, Prone };
    // Taps the stance's control (nothing for standing) and lets the capsule settle.
    void ToggleStance(Stance stance) {
        if (stance == Stance::Crouched) input.Tap("Crouch");
        if (stance == Stance::Prone) input.TapKey(Key::Z);
        GameSeconds(0.6);
    }

    KitPlayer player;
};

TEST_F(PlayerMovementTest, WalksSprintsCrouchesAndCrawlsAtTheirSpeeds) {
    struct Case {
        const char* what;
        Stance stance;
        bool sprint;
        float speed;
    };
    const Case cases[] = {
        {"walking", Stance::Standing, false, 3.0f},
        {"sprinting", Stance::Standing, true, 6.0f},
        {"crouched", Stance::Crouched, false, 1.5f},
        {"prone", Stance::Prone, false, 0.75f},
        {"crouched with sprint held", Stance::Crouched, true, 1.5f},
    };
    // Crouching halves the walking speed of 3 to 1.5, lying down halves it again to 0.75, and
    // sprinting doubles it to 6. The last row shows that sprint is ignored while crouched.
    for (const Case& c : cases) {
        ToggleStance(c.stance);
        if (c.sprint) input.Press("Sprint");
        EXPECT_NEAR(SpeedWhileHolding(1.0f), c.speed, 0.1f) << c.what;
        if (c.sprint) input.Release("Sprint");
        // The second tap stands the player up again; without it the next row would start in the
        // wrong stance.
        ToggleStance(c.stance);
    }
}

TEST_F(PlayerMovementTest, SprintingNeedsMovementAndIsTheFlagTheCameraReads) {
    input.Press("Sprint");
    Frames(10);
    EXPECT_FALSE(player.movement->sprintActive) << "standing still";
    input.SetAxis("Vertical", 1.0f);
    Frames(10);
    EXPECT_TRUE(player.movement->sprintActive);
    EXPECT_TRUE(player.movement->moving);
}

TEST_F(PlayerMovementTest, CrouchAndProneLowerTheCapsuleAndTheEyesWithTheFeetKept) {
    const float feet = player.Feet();
    const float eyes = player.view->Position().y;
    // No real eye height is negative, so this value would reveal that the event never came.
    float reported = -1.0f;
    player.movement->onEyeHeight.AddListener([&](float height) { reported = height; });
    struct Step {
        const char* what;
        Stance control;
        float height;
        bool crouched;
        bool prone;
    };
    // The steps build on one another. Crouching while prone rises to a crouch, and the same
    // control pressed once more stands the player up.
    const Step steps[] = {
        {"crouch", Stance::Crouched, 1.1f, true, false},
        {"lie down", Stance::Prone, 0.8f, false, true},
        {"crouch from prone", Stance::Crouched, 1.1f, true, false},
        {"stand up", Stance::Crouched, kStandingHeight, false, false},
    };
    for (const Step& step : steps) {
        ToggleStance(step.control);
        EXPECT_NEAR(player.capsule->height, step.height, 1e-4f) << step.what;
        EXPECT_EQ(player.movement->crouched, step.crouched) << step.what;
        EXPECT_EQ(player.movement->prone, step.prone) << step.what;
        EXPECT_NEAR(player.Feet(), feet, 0.02f) << step.what << ": the feet stay on the floor";
        // The eyes drop by half of the height the capsule loses: going from 1.1 to 0.8 lowers them
        // by 0.15.
        EXPECT_NEAR(player.view->Position().y, eyes - (kStandingHeight - step.height) * 0.5f, 0.02f) << step.what;
        EXPECT_NEAR(reported, player.movement->EyeHeight(), 1e-5f) << step.what;
    }
}

TEST_F(PlayerMovementTest, StaysCrouchedUnderALowCeiling) {
    input.Tap("Crouch");
    GameSeconds(0.5);
    // Added only after the crouch, since a standing player would overlap it.
    Box("Table", {0, 1.5f, 0}, {3, 0.1f, 3});  // its underside at 1.45, below a standing head
    GameSeconds(0.1);
    input.Tap("Crouch");
    GameSeconds(0.5);
    EXPECT_TRUE(player.movement->crouched) << "no room to stand";
    // The capsule may grow as far as the ceiling allows, but it must neither pass through it nor
    // end up below the crouching height.
    EXPECT_LT(player.capsule->height, 1.46f);
    EXPECT_GE(player.capsule->height, player.movement->crouchHeight - 1e-4f);
}

TEST_F(PlayerMovementTest, JumpLeavesTheGroundAndLands) {
    const float feet = player.Feet();
    input.Tap("Jump");
    float highest = feet;
    bool wasJumping = false;
    // 120 frames are about two seconds, enough for a jump that lasts roughly 2 * 4.5 / 9.81 = 0.92
    // seconds, so the checks after the loop see the landing.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        highest = std::max(highest, player.Feet());
        wasJumping = wasJumping || player.movement->jumping;
    }
    EXPECT_TRUE(wasJumping);
    // v^2 / 2g with the default take-off speed of 4.5: about a metre.
    EXPECT_NEAR(highest - feet, 4.5f * 4.5f / (2 * 9.81f), 0.1f);
    EXPECT_FALSE(player.movement->jumping);
    EXPECT_TRUE(player.capsule->IsGrounded());
    EXPECT_NEAR(player.Feet(), feet, 0.02f);
    EXPECT_EQ(player.movement->fallingDistance, 0.0f);
}

TEST_F(PlayerMovementTest, AFallIsMeasuredWhileAirborne) {
    KitPlayer high = SpawnPlayer({10, 5, 10});
    Frames(30);
    EXPECT_GT(high.movement->fallingDistance, 1.25f) << "half a second of falling";
    // Falling without a jump builds up distance but does not count as jumping. The next 60 frames
    // cover the rest of the drop, and landing resets the distance to zero.
    EXPECT_FALSE(high.movement->jumping);
    Frames(60);
    EXPECT_EQ(high.movement->fallingDistance, 0.0f);
}

TEST_F(PlayerMovementTest, LeaningOffsetsTheHeadAndStopsAtWalls) {
    struct Case {
        const char* side;
        Key key;
        float sign;
    };
    for (const Case c : {Case{"right", Key::R, 1.0f}, Case{"left", Key::Q, -1.0f}}) {
        input.PressKey(c.key);
        GameSeconds(0.5);
        // leanAmt is the direction asked for, from -1 on the left to 1 on the right, while leanPos
        // is the sideways offset in units.
        EXPECT_FLOAT_EQ(player.movement->leanAmt, c.sign) << c.side;
        EXPECT_FLOAT_EQ(player.movement->leanPos, c.sign * player.movement->leanDistance) << c.side;
        const glm::vec3 head = player.Position() + glm::vec3(0, player.movement->EyeHeight(), 0);
        const glm::vec3 expected = head + player.object->transform.Right() * player.movement->leanPos;
        EXPECT_NEAR(glm::length(player.movement->leanObj->Position() - expected), 0.0f, 1e-4f) << c.side;
        // The extra collider is on only during a lean, which the check after the release confirms.
        EXPECT_TRUE(player.movement->leanCol->Enabled()) << c.side;
        input.ReleaseKey(c.key);
        GameSeconds(0.5);
        EXPECT_FLOAT_EQ(player.movement->leanAmt, 0.0f) << c.side;
        EXPECT_FALSE(player.movement->leanCol->Enabled()) << c.side;
    }

    Box("Wall", {0.6f, 1, 0}, {0.2f, 2, 4});  // its face 0.5 to the player's right
    GameSeconds(0.1);
    input.PressKey(Key::R);
    GameSeconds(0.5);
    // The head stops one leanRadius short of the wall's face, while leanAmt still reads 1: the
    // wall limits the offset, not the request.
    EXPECT_NEAR(player.movement->leanPos, 0.5f - player.movement->leanRadius, 0.02f) << "the head stops at the wall";
    EXPECT_FLOAT_EQ(player.movement->leanAmt, 1.0f);
}

TEST_F(PlayerMovementTest, SprintEndsAreReportedAtTheFirstPhysicsStepAndAfterEachRelease) {
    // A new player is needed because the fixture's own has already run its first physics step, so
    // a listener added to it would miss that report.
    KitPlayer fresh = SpawnPlayer({5, 0, 5});
    int ends = 0;
    fresh.movement->onSprintEnded.AddListener([&] { ++ends; });
    Frames(3);
    EXPECT_EQ(ends, 1) << "the first physics step";

    input.Press("Sprint");
    GameSeconds(1.0);
    EXPECT_EQ(ends, 1) << "nothing while held";
    input.Release("Sprint");
    Frames(3);
    EXPECT_EQ(ends, 2) << "the first physics step after the release";
    GameSeconds(1.0);
    EXPECT_EQ(ends, 2) << "once per release";
    input.Tap("Sprint");
    GameSeconds(0.2);
    EXPECT_EQ(ends, 3) << "a tap is a release too";
}

class PlayerEndTest : public PlayerMovementTest {
protected:
    int failures = 0;
    // Runs after the base constructor has spawned the player, and before the test body.
    void SetUp() override { player.movement->onFailed.AddListener([this] { ++failures; }); }
};

TEST_F(PlayerEndTest, AHurtObjectOrTheDeadFlagKillsAndFailsTwoSecondsLater) {
    struct Case {
        const char* cause;
        bool hurtBox;
    };
    for (const Case c : {Case{"hurt", true}, Case{"dead flag", false}}) {
        // The two players start 16 units apart, so the first one and its glass stay clear of the
        // second.
        KitPlayer p = SpawnPlayer({c.hurtBox ? -8.0f : 8.0f, 0, 0});
        int failed = 0;
        p.movement->onFailed.AddListener([&] { ++failed; });
        Frames(5);
        log.Clear();
        if (c.hurtBox) {
            // The near face is 0.75 ahead of the player's centre, close enough to be reached
            // within the 0.6 second walk.
            Box("Glass", p.Position() + glm::vec3(0, 0, 1.0f), {1, 2, 0.5f}).gameObject().tag = "hurt";
            input.SetAxis("Vertical", 1.0f);
            GameSeconds(0.6);
            input.SetAxis("Vertical", 0.0f);
            EXPECT_EQ(log.Count(LogLevel::Info, "hurt"), 1) << c.cause;
        } else {
            // The flag is a request: the next frame consumes it and turns it into a normal death
            // on the controller.
            p.movement->dead = true;
            Frames(1);
            EXPECT_FALSE(p.movement->dead) << "the flag is taken";
        }
        EXPECT_TRUE(p.controller->IsDead()) << c.cause;
        EXPECT_FLOAT_EQ(p.controller->health, 0.0f) << c.cause;
        // In the hurt case the two seconds began at the touch, during the walk, so up to 0.6 of
        // them may already be gone. The loop below gives up after three seconds.
        const double at = Now();
        while (failed == 0 && Now() < at + 3.0) Frames(1);
        EXPECT_NEAR(Now() - at, 2.0, 0.6) << c.cause;  // the touch came during the walk
        EXPECT_EQ(failed, 1) << c.cause;
    }
}

TEST_F(PlayerEndTest, TheFailureComesTwoSecondsAfterTheFlagAndOnlyOnce) {
    player.movement->dead = true;
    Frames(1);
    // Together with the next wait this brackets the two second mark.
    GameSeconds(1.95);
    EXPECT_EQ(failures, 0);
    GameSeconds(0.1);
    EXPECT_EQ(failures, 1);

    player.movement->dead = true;  // a second kill, or a second touch of something that hurts
    GameSeconds(3.0);
    EXPECT_EQ(failures, 1) << "a level fails once";
}

TEST_F(PlayerEndTest, ADeadPlayerNoLongerWalks) {
    // The damage goes to the controller this time, not through the dead flag, and must stop the
    // movement as well.
    player.controller->ApplyDamage(100.0f);
    const glm::vec3 at = player.Position();
    input.SetAxis("Vertical", 1.0f);
    GameSeconds(1.0);
    EXPECT_NEAR(glm::length(player.Position() - at), 0.0f, 0.01f);
    EXPECT_FALSE(player.movement->moving);
}

}  // namespace
}  // namespace hh::test
