/*
 * Covers CameraControl's third person view: entering and leaving it with the toggle, zooming,
 * orbiting and avoiding walls. The fixture settles the rig in first person, a tap enters third
 * person, and later frames let the camera glide to its distance from the follow point. Tests
 * therefore distinguish the value right after an event from the one reached a second or two later.
 * Several also check that the mouse-look, weapon sway and visible body change along with the
 * camera.
 */
#include <cmath>

#include "CameraFixture.h"
#include "platform/core/Object.h"

namespace hh::test {
namespace {

class ThirdPersonTest : public CameraFixture {
protected:
    // The base constructor has already built the rig, so frames can run here. 1.2 s gets past the
    // level's first second and the forced move hold.
    ThirdPersonTest() { GameSeconds(1.2); }  // settled in first person

    void EnterThirdPerson() {
        input.Tap("CameraToggle");
        Frames(2);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(camera->thirdPersonActive);
    }
    // Holds the toggle that long, then lets go.
    void HoldToggle(double seconds) {
        input.Press("CameraToggle");
        GameSeconds(seconds);
        held = camera->rotating;
        input.Release("CameraToggle");
        Frames(1);
    }

    bool held = false;
};

TEST_F(ThirdPersonTest, ATapAgainstAHoldOfTheCameraToggle) {
    struct Case {
        const char* what;
        bool startInThirdPerson;
        double hold;
        bool rotatesWhileHeld;
        bool thirdPersonAfter;
    };
    // The time held decides the outcome: 0.1 s is still a tap and 0.5 s an orbit. In first person
    // the press itself enters, so even a short one ends in third person, whereas from third person
    // a tap leaves on release.
    const Case cases[] = {
        {"a short press in first person enters on the press", false, 0.1, false, true},
        {"a long press in first person enters and orbits while held", false, 0.5, true, true},
        {"a tap in third person zooms back into first person", true, 0.05, false, false},
        {"a hold in third person orbits and stays", true, 0.5, true, true},
    };
    for (const Case& c : cases) {
        // The cases share one rig, so each begins where the last one ended. The helper's tap works
        // both ways: the second case starts in first person after the first ended in third, and
        // the tap then begins the zoom back, which the following second lets finish.
        if (c.startInThirdPerson != camera->thirdPersonActive) EnterThirdPerson();
        GameSeconds(1.0);
        input.Press("CameraToggle");
        Frames(1);
        EXPECT_TRUE(camera->thirdPersonActive || c.startInThirdPerson) << c.what << ": in third person from the press";
        GameSeconds(c.hold);
        EXPECT_EQ(camera->rotating, c.rotatesWhileHeld) << c.what;
        input.Release("CameraToggle");
        // Leaving is a zoom and not a cut, so thirdPersonActive is read once there has been time
        // for it to end.
        GameSeconds(1.0);
        EXPECT_FALSE(camera->rotating) << c.what;
        EXPECT_EQ(camera->thirdPersonActive, c.thirdPersonAfter) << c.what;
        EXPECT_EQ(look->thirdPerson, c.thirdPersonAfter) << c.what;
    }
}

// The start value is a signed distance behind the pivot, so a negative one lies in front of it.
struct EntryCase {
    const char* what;
    bool sprint;
    float start;
};

class ThirdPersonEntryTest : public ThirdPersonTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ThirdPersonEntryTest, StartsTheZoomCloseToThePivotFromInFrontOfItWhenSprinting) {
    const EntryCase& c = GetParam();
    if (c.sprint) input.Press("Sprint");
    // Both cases walk forward; the sprint button is the one difference, and the ASSERT below
    // confirms that it took effect.
    input.SetAxis("Vertical", 1.0f);
    GameSeconds(1.0);
    ASSERT_EQ(movement->sprintActive, c.sprint);
    input.Tap("CameraToggle");
    Frames(1);
    // The entry frame has already lerped once towards half the farthest zoom.
    const float expected = c.start + (camera->maxZoom * 0.5f - c.start) * (9.0f / 60.0f);
    // With half the farthest zoom at 5, walking gives 0.45 + 4.55 * 0.15 = 1.13 and sprinting
    // -0.35 + 5.35 * 0.15 = 0.45. Both are already positive after one frame, so an unsigned
    // distance can be compared and the camera is behind the player in either case.
    EXPECT_NEAR(DistanceFromFollowPoint(), expected, 0.01f);
    EXPECT_LT(glm::dot(mainCamera->Position() - camera->camPos, player->Forward()), 0.0f) << "behind the player";
}

INSTANTIATE_TEST_SUITE_P(Entering, ThirdPersonEntryTest,
                         ::testing::Values(EntryCase{"sprinting", true, 0.65f - 1.0f},
                                           EntryCase{"walking", false, 0.65f - 0.2f}),
                         [](const ::testing::TestParamInfo<EntryCase>& entry) { return entry.param.what; });

TEST_F(ThirdPersonTest, AWallBehindPullsTheCameraInAtOnceAndLetsItOutSmoothly) {
    camera->clipMask = LayerMask::kEverything;
    BoxCollider& wall = Box("Wall", {0, 1, -3.1f}, {6, 4, 0.2f});  // its face 3 behind the pivot
    GameSeconds(0.1);
    input.Tap("CameraToggle");
    Frames(1);
    // The cast sphere touches the wall 3 - 0.3 out; half the farthest zoom is 5.
    const float reach = 3.0f - camera->sphereSizeTpCol;
    // currentDistance is a correction added to the zoom, 0 when nothing is in the way. With a
    // sphere of 0.3 it goes to 2.7 - 5 = -2.3 in the entry frame, then settles another 0.5 closer
    // at -2.8, which leaves the camera 2.2 from the pivot.
    EXPECT_NEAR(camera->currentDistance, reach - 5.0f, 0.02f) << "in at once";
    GameSeconds(2.0);
    EXPECT_NEAR(camera->currentDistance, reach - 5.0f - 0.5f, 0.02f);
    EXPECT_NEAR(DistanceFromFollowPoint(), reach - 0.5f, 0.05f) << "in front of the wall";

    Destroy(wall.gameObject());
    Frames(2);
    // With the wall gone the correction must still be well below 0 after two frames; a jump
    // straight to 0 would fail here.
    EXPECT_LT(camera->currentDistance, -1.5f) << "out smoothly";
    GameSeconds(2.0);
    EXPECT_NEAR(camera->currentDistance, 0.0f, 0.01f);
    EXPECT_NEAR(DistanceFromFollowPoint(), 5.0f, 0.05f);
}

TEST_F(ThirdPersonTest, TheScrollZoomsFiveUnitsPerUnitWithinTheLimits) {
    EnterThirdPerson();
    GameSeconds(1.0);
    EXPECT_FLOAT_EQ(camera->zoomDistance, 5.0f);
    // -0.2 times 5 units, with the sign reversed, adds 1 to the zoom: 5 becomes 6. Two frames run,
    // so this also shows that a tapped axis counts once.
    input.TapAxis("Mouse Scroll Wheel", -0.2f);
    Frames(2);
    EXPECT_FLOAT_EQ(camera->zoomDistance, 6.0f) << "scrolling towards the player zooms out";
    // Unlike a tap, a set axis stays in force each frame until changed, so five frames push well
    // past the limit and the clamp has to hold.
    input.SetAxis("Mouse Scroll Wheel", -1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(camera->zoomDistance, camera->maxZoom);
    input.SetAxis("Mouse Scroll Wheel", 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(camera->zoomDistance, camera->minZoom);
    input.SetAxis("Mouse Scroll Wheel", 0.0f);
    // zoomDistance changes at once but the camera glides after it, hence the wait before
    // measuring.
    GameSeconds(2.0);
    EXPECT_NEAR(DistanceFromFollowPoint(), camera->minZoom, 0.02f);
}

TEST_F(ThirdPersonTest, AnIdlePlayerIsOrbitedByTheCameraAloneAnActiveOneByTheWholeRig) {
    EnterThirdPerson();
    GameSeconds(1.0);
    EXPECT_TRUE(look->idleOrbit);
    // At a zoom of 5 the camera's local offset is large while it orbits alone. Once the player
    // moves, the offset falls to 0 and the parent takes over the same 5 units of distance.
    EXPECT_GT(glm::length(mainCamera->LocalPosition()), 4.0f) << "the camera orbits away from its parent";

    input.SetAxis("Horizontal", 1.0f);
    Frames(1);
    EXPECT_FALSE(look->idleOrbit);
    EXPECT_FLOAT_EQ(body->camModeSwitchedTime, static_cast<float>(Now()));
    GameSeconds(0.5);
    EXPECT_NEAR(glm::length(mainCamera->LocalPosition()), 0.0f, 1e-4f) << "the rig carries the camera";
    EXPECT_NEAR(DistanceFromFollowPoint(), 5.0f, 0.05f);
    // The player's aim follows the orbit: the body faces the rig.
    EXPECT_NEAR(player->EulerAngles().y, cameraParent->EulerAngles().y, 0.5f);
}

TEST_F(ThirdPersonTest, WhileInThirdPersonTheKitShowsTheBodyAndLeavingRestoresTheFirstPersonKit) {
    // Turning first gives a yaw other than 0, so the checks after leaving can tell a kept yaw from
    // one that was reset. The axis is zeroed again to stop the view from turning further.
    input.SetAxis("Mouse X", 2.0f);
    Frames(10);
    input.SetAxis("Mouse X", 0.0f);
    EnterThirdPerson();
    GameSeconds(0.5);
    EXPECT_FALSE(sway->Enabled());
    EXPECT_FALSE(body->fpBodyEnabled);
    EXPECT_EQ(body->shadowBodyShadows, ShadowCasting::On);
    const float yaw = look->yaw;

    input.Tap("CameraToggle");
    GameSeconds(1.0);
    EXPECT_FALSE(camera->thirdPersonActive);
    EXPECT_TRUE(look->Enabled());
    EXPECT_FALSE(look->thirdPerson);
    EXPECT_NEAR(look->yaw, yaw, 1e-3f);
    EXPECT_NEAR(cameraParent->EulerAngles().y, yaw, 0.01f);
    EXPECT_TRUE(sway->Enabled());
    EXPECT_TRUE(body->fpBodyEnabled);
    // The shadow body is drawn in third person and casts only its shadow in first person, where
    // the first person body takes its place.
    EXPECT_EQ(body->shadowBodyShadows, ShadowCasting::ShadowsOnly);
    EXPECT_EQ(body->weaponShadows, ShadowCasting::ShadowsOnly);
    EXPECT_NEAR(glm::length(mainCamera->Position() - player->Position()), 0.0f, 0.01f) << "back at the eyes";
}

TEST_F(ThirdPersonTest, ThePauseStopsTheOrbit) {
    EnterThirdPerson();
    GameSeconds(1.0);
    const glm::vec3 at = mainCamera->Position();
    engine->SetTimeScale(0.0);
    // Held for all 20 paused frames, the scroll would drive the zoom up to its limit if it were
    // read.
    input.SetAxis("Mouse Scroll Wheel", -1.0f);
    Frames(20);
    EXPECT_NEAR(glm::length(mainCamera->Position() - at), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->zoomDistance, 5.0f);
}

}  // namespace
}  // namespace hh::test
