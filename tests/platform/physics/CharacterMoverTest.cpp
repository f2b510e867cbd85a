/*
 * These tests walk a character mover over floors, walls, steps, slopes and triggers, and compare
 * where its feet end up with positions worked out from the geometry. A fixture lays the floor
 * first, and most tests then repeat one horizontal velocity per frame, so the distance covered is
 * speed times frames / 60. Blocking is checked against the face of an obstacle minus the mover's
 * radius, and height against the surface plus its skin width. Tests that loop over cases destroy
 * their objects and step a frame before the next case starts.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace hh::test {
namespace {

// Length of one frame in seconds, used to turn a speed into the distance for one Move, which takes
// units and not units per second.
constexpr float kFrame = 1.0f / 60.0f;

class CharacterMoverTest : public PhysicsFixture {
protected:
    CharacterMoverTest() { Floor(); }

    // Walks at `velocity` (units per second) for that many frames, with gravity, as the player does.
    void Walk(CharacterMover& mover, const glm::vec3& velocity, int frames) {
        // The mover acts first and the engine steps after it, so contacts made by a move are
        // reported by the time Walk returns.
        for (int i = 0; i < frames; ++i) {
            mover.SimpleMove(velocity);
            Frames(1);
        }
    }

    static glm::vec3 Feet(const CharacterMover& mover) { return mover.transform().Position(); }
};

TEST_F(CharacterMoverTest, FallsLandsAndReportsHowFarItFell) {
    CharacterMover& mover = Mover({0, 2, 0});
    EXPECT_FALSE(mover.IsGrounded());
    int landings = 0;
    // Falling 2 units takes about 0.64 seconds, or some 38 frames. Ninety frames leave plenty of
    // time on the ground, where a second landing would be counted.
    for (int i = 0; i < 90; ++i) {
        mover.SimpleMove({0, 0, 0});
        landings += mover.JustLanded() ? 1 : 0;
        // Still in the air at this frame, so the running fall distance has to be above zero. After
        // landing it is back at 0 and the total has moved to LastFallDistance.
        if (i == 5) {
            EXPECT_GT(mover.FallDistance(), 0.0f);
        }
        Frames(1);
    }
    EXPECT_TRUE(mover.IsGrounded());
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(Feet(mover).y, mover.skinWidth, 0.01f) << "stands on the floor, a skin above it";
    EXPECT_NEAR(mover.LastFallDistance(), 2.0f, 0.05f);
    EXPECT_EQ(mover.FallDistance(), 0.0f);
    EXPECT_TRUE(mover.Flags().below);
}

TEST_F(CharacterMoverTest, RunningDiagonallyIntoAWallKeepsTheMotionAlongIt) {
    Box("Wall", {2, 1, 0}, {0.2f, 2, 40});  // its face at x = 1.9
    CharacterMover& mover = Mover({0, 0, 0});
    // Two seconds at 3 units per second would cover 6 units on each axis. The wall stops x and
    // leaves z alone.
    Walk(mover, {3, 0, 3}, 120);

    EXPECT_NEAR(Feet(mover).x, 1.9f - mover.radius, 0.05f) << "held by the wall";
    EXPECT_NEAR(Feet(mover).z, 6.0f, 0.2f) << "kept the whole motion along the wall";
    EXPECT_TRUE(mover.Flags().sides);
    EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(CharacterMoverTest, NeverPassesAThinWallAtSprintSpeed) {
    struct Case {
        const char* how;
        float perMove;  // units along +X per Move
        int moves;
    };
    // 10 units per second for five seconds of frames, and the same distance in one go.
    for (const Case& c : {Case{"every frame", 10.0f * kFrame, 300}, Case{"one long move", 50.0f, 1}}) {
        SCOPED_TRACE(c.how);
        // The wall is 0.1 thick, while one frame at this speed covers about 0.167 units. A mover
        // that only tested its end position could jump from one side to the other.
        BoxCollider& wall = Box("Thin", {3, 1, 0}, {0.1f, 2, 10});  // faces at x = 2.95 and 3.05
        CharacterMover& mover = Mover({0, 0, 0});
        for (int i = 0; i < c.moves; ++i) {
            // The small downward part presses the mover to the floor, since Move is given the
            // whole motion here.
            mover.Move({c.perMove, -0.1f, 0});
            Frames(1);
        }
        EXPECT_LT(Feet(mover).x, 2.95f - mover.radius + 0.01f);
        // The lower bound shows that the mover got all the way to the wall instead of stopping
        // early.
        EXPECT_GT(Feet(mover).x, 2.95f - mover.radius - 0.05f);
        Destroy(wall.gameObject());
        Destroy(mover.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterMoverTest, ClimbsASmallStepButNotATallOne) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE("step of " + std::to_string(c.stepHeight));
        // Centred at half its height, so the step stands on the floor and its top is at
        // stepHeight.
        BoxCollider& step = Box("Step", {4, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4});  // front at x = 2
        CharacterMover& mover = Mover({0, 0, 0});
        // Set explicitly so that the cases lie on both sides of it: 0.1 and 0.25 below, 0.45 and
        // 1.0 above.
        mover.stepOffset = 0.3f;
        // A free walk covers 4.5 units, enough to get onto the step but not past its far edge at x
        // = 6.
        Walk(mover, {3, 0, 0}, 90);
        if (c.climbs) {
            EXPECT_GT(Feet(mover).x, 3.0f);
            EXPECT_NEAR(Feet(mover).y, c.stepHeight + mover.skinWidth, 0.02f);
        } else {
            EXPECT_NEAR(Feet(mover).x, 2.0f - mover.radius, 0.05f);
            EXPECT_NEAR(Feet(mover).y, mover.skinWidth, 0.02f);
        }
        EXPECT_TRUE(mover.IsGrounded());
        Destroy(step.gameObject());
        Destroy(mover.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterMoverTest, WalksUpGentleSlopesAndNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{25.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        // A long slab tilted about Z, its lower edge buried in the floor in front of the mover.
        BoxCollider& ramp = Box("Ramp", {0, 0, 0}, {20, 0.5f, 6});
        // Shifting the centre by half the slab's length along the tilt puts the middle of its
        // lower end at x = 2, y = -0.25 for either angle. At 25 degrees the centre is near (11.06,
        // 3.98).
        const float rad = glm::radians(c.degrees);
        ramp.transform().SetRotation(glm::angleAxis(rad, glm::vec3(0, 0, 1)));
        ramp.transform().SetPosition({2.0f + 10.0f * std::cos(rad), 10.0f * std::sin(rad) - 0.25f, 0});
        CharacterMover& mover = Mover({0, 0, 0});
        Walk(mover, {2, 0, 0}, 120);
        if (c.climbs) {
            EXPECT_GT(Feet(mover).y, 0.6f);
        } else {
            // On the steep ramp the mover may still gain about one step's height at the foot, so
            // the limit is its step offset and not zero.
            EXPECT_LT(Feet(mover).y, mover.stepOffset + 0.05f);
        }
        Destroy(ramp.gameObject());
        Destroy(mover.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterMoverTest, IgnoreCollisionLetsItThroughOneBoxOnly) {
    BoxCollider& first = Box("First", {2, 1, 0}, {0.2f, 2, 4});
    Box("Second", {4, 1, 0}, {0.2f, 2, 4});  // identical, face at x = 3.9
    CharacterMover& mover = Mover({0, 0, 0});
    // Only this pair is ignored. The second box has the same size, so an exemption that reached
    // beyond the one collider would let the mover through both.
    Physics::IgnoreCollision(mover, first);
    Walk(mover, {3, 0, 0}, 120);
    EXPECT_NEAR(Feet(mover).x, 3.9f - mover.radius, 0.05f);
}

TEST_F(CharacterMoverTest, TouchingAnObjectRaisesCollisionEnterOnBothOncePerContact) {
    BoxCollider& hurt = Box("Hurt", {2, 0.5f, 0}, {0.5f, 1, 0.5f});
    ContactRecorder& hurtEvents = Recorder(hurt);
    CharacterMover& mover = Mover({0, 0, 0});
    ContactRecorder& playerEvents = Recorder(mover);

    Walk(mover, {2, 0, 0}, 60);  // reaches it and keeps pushing
    // The mover pushes against the box for many frames, yet one unbroken contact gives a single
    // event on each side. The floor underfoot is counted once in the same way.
    EXPECT_EQ(hurtEvents.events, std::vector<std::string>{"hit:Player"});
    EXPECT_EQ(playerEvents.Count("hit:Hurt"), 1);
    EXPECT_EQ(playerEvents.Count("hit:Floor"), 1);
    // The floor was touched before the box was reached, so the box is the latest collision.
    const Collision& seen = playerEvents.collisions.back();
    EXPECT_EQ(seen.gameObject().name, "Hurt");
    EXPECT_LT(seen.contacts.front().normal.x, -0.9f) << "points away from the box, towards the player";
    ASSERT_FALSE(mover.TouchedColliders().empty());

    // Half a second back at 2 units per second opens a gap of 1 unit, and the second walk has 2
    // units to close it.
    Walk(mover, {-2, 0, 0}, 30);
    Walk(mover, {2, 0, 0}, 60);
    EXPECT_EQ(hurtEvents.Count("hit:Player"), 2) << "a new contact after stepping away";
}

TEST_F(CharacterMoverTest, TriggersReportTheMoverWalkingThrough) {
    ContactRecorder& volume = Recorder(Box("Doorway", {3, 1, 0}, {1, 2, 4}, /*trigger=*/true));
    CharacterMover& mover = Mover({0, 0, 0});
    // The trigger spans x = 2.5 to 3.5 and the walk covers 7.5 units, so the mover ends well past
    // it and the exit has been raised.
    Walk(mover, {3, 0, 0}, 150);
    EXPECT_GT(Feet(mover).x, 5.0f) << "a trigger never blocks";
    EXPECT_EQ(volume.events, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

TEST_F(CharacterMoverTest, ItsOwnCollidersAndCarriedPropsNeverBlockIt) {
    CharacterMover& mover = Mover({0, 0, 0});
    GameObject& prop = engine->CreateObject("Carried");
    prop.transform.SetParent(&mover.transform());
    // The prop spans x = 0.55 to 1.05 at chest height, directly in the walking direction, where it
    // would stop a mover that collided with its own children.
    prop.transform.SetLocalPosition({0.8f, 1.0f, 0});
    prop.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    prop.AddComponent<Rigidbody>().isKinematic = true;
    ContactRecorder& propEvents = prop.AddComponent<ContactRecorder>();

    Walk(mover, {3, 0, 0}, 60);
    // The full 3 units of a one-second walk, so the prop did not slow it either.
    EXPECT_NEAR(Feet(mover).x, 3.0f, 0.1f);
    EXPECT_TRUE(propEvents.events.empty());
}

}  // namespace
}  // namespace hh::test
