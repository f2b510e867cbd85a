/*
 * Lets bodies move for stretches of game time and checks where they end up and how fast they still
 * go. Each test sets up its bodies, then hands control to the engine through Frames or
 * GameSeconds, and reads the result back from the transform and the Rigidbody. The tests cover
 * falling, carrying, pushing, teleporting, objects with several colliders, and the removal of a
 * body.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace hh::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // A unit cube, so when it rests on the floor its centre is at y = 0.5, the height that the
    // tests look for.
    Rigidbody& Crate(const glm::vec3& position, const std::string& name = "Crate") {
        BoxCollider& box = Box(name, position, {1, 1, 1});
        return box.gameObject().AddComponent<Rigidbody>();
    }

    // A crate floating in space, so that only what the test does moves it.
    Rigidbody& Floating() {
        Rigidbody& body = Crate({0, 10, 0});
        body.useGravity = false;
        return body;
    }
};

TEST_F(RigidbodyTest, DroppedCrateFallsAndComesToRestOnTheFloor) {
    Floor();
    Rigidbody& crate = Crate({0, 3, 0});
    // With gravity of about 9.8, half a second takes the crate some 1.2 down, from 3 to 1.8, at
    // nearly 5 per second.
    GameSeconds(0.5);
    EXPECT_LT(crate.transform().Position().y, 2.0f) << "falls";
    EXPECT_LT(crate.Velocity().y, -3.0f);

    GameSeconds(4.5);
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().Position().x, 0.0f, 0.02f);
    EXPECT_LT(glm::length(crate.Velocity()), 0.05f);
    EXPECT_TRUE(crate.IsSleeping());
}

TEST_F(RigidbodyTest, CarriedPropFollowsTheHandThenFallsWhenDropped) {
    Floor();
    GameObject& hand = engine->CreateObject("Hand");
    hand.transform.SetPosition({0, 1.5f, 0});
    Rigidbody& prop = Crate({0, 1.5f, 1});
    prop.isKinematic = true;
    prop.transform().SetParent(&hand.transform);

    for (int frame = 0; frame < 60; ++frame) {
        hand.transform.SetPosition({0.05f * static_cast<float>(frame), 1.5f, 0});
        Frames(1);
    }
    // The last frame number is 59, so the hand ends at 0.05 * 59 = 2.95 and the prop with it.
    EXPECT_NEAR(prop.transform().Position().y, 1.5f, 1e-4f) << "held: gravity leaves it alone";
    EXPECT_NEAR(prop.transform().Position().x, 2.95f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.95f, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Crate") << "queries see it where it is carried";
    hand.transform.SetPosition({6, 1.5f, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({6, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Crate") << "and at once after a move, once synced";
    // Undoes the jump to 6, which was made for the query alone, so that the drop starts from x =
    // 2.95.
    hand.transform.SetPosition({2.95f, 1.5f, 0});

    prop.transform().SetParent(nullptr);
    prop.isKinematic = false;
    GameSeconds(3.0);
    EXPECT_NEAR(prop.transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(prop.transform().Position().x, 2.95f, 0.05f) << "dropped from rest, straight down";
}

TEST_F(RigidbodyTest, VelocityForcesAndDragAreInGameUnits) {
    struct Case {
        const char* what;
        float drag;
        float mass;
        std::function<void(Rigidbody&)> push;
        float expectedSpeedAfterOneSecond;
    };
    // An impulse is divided by the mass, 4 / 2 = 2, while a velocity change of 3 ignores the mass
    // of 5. Drag brings a speed of 2 down to about 0.74.
    const Case cases[] = {
        {"set velocity", 0.0f, 1.0f, [](Rigidbody& b) { b.SetVelocity({2, 0, 0}); }, 2.0f},
        {"impulse on a heavy body", 0.0f, 2.0f, [](Rigidbody& b) { b.AddForce({4, 0, 0}, ForceMode::Impulse); }, 2.0f},
        {"velocity change", 0.0f, 5.0f, [](Rigidbody& b) { b.AddForce({3, 0, 0}, ForceMode::VelocityChange); }, 3.0f},
        // 50 steps of 1 / (1 + 0.02 * drag).
        {"drag", 1.0f, 1.0f, [](Rigidbody& b) { b.SetVelocity({2, 0, 0}); }, 2.0f * std::pow(1.0f / 1.02f, 50.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody& body = Floating();
        body.drag = c.drag;
        body.mass = c.mass;
        // Mass and drag are in place for a frame before the push. The body is at rest without
        // gravity, so that frame changes nothing else.
        Frames(1);
        c.push(body);
        GameSeconds(1.0);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeedAfterOneSecond, 0.02f);
        EXPECT_NEAR(body.transform().Position().y, 10.0f, 1e-4f) << "no gravity";
        // The next case puts its crate at the same spot, so this one has to be gone first or the
        // two would overlap.
        Destroy(body.gameObject());
        Frames(1);
    }
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
    Rigidbody& body = Floating();
    body.SetVelocity({1, 0, 0});
    Frames(6);
    body.transform().SetPosition({-20, 10, 0});
    GameSeconds(1.0);
    // One second at speed 1 from x = -20. The distance covered in the six earlier frames is
    // overwritten by the teleport.
    EXPECT_NEAR(body.transform().Position().x, -19.0f, 0.05f) << "moved, velocity kept";
}

TEST_F(RigidbodyTest, AllSolidCollidersOfTheObjectMakeOneBody) {
    Floor();
    Rigidbody& bench = Crate({0, 2, 0}, "Bench");
    auto& leg = bench.gameObject().AddComponent<BoxCollider>();
    // The offset puts this box at x = 2.5 to 3.5, clear of the first one, so the ray down at x = 3
    // can meet only the leg.
    leg.center = {3, 0, 0};
    leg.size = {1, 1, 1};
    GameSeconds(3.0);
    // Resting level on both boxes: one box alone would tip over the far one.
    EXPECT_NEAR(bench.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(bench.AngularVelocity()), 0.0f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &leg) << "hits name the collider, not just the body";
}

TEST_F(RigidbodyTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    Floor();
    Rigidbody& crate = Crate({0, 3, 0});
    GameSeconds(0.2);
    // Read before the Destroy, as the reference must not be used once the component is gone. For
    // the same reason the object is looked up by name below.
    const float heightWhenRemoved = crate.transform().Position().y;
    Destroy(crate);
    GameSeconds(1.0);
    // The floor and the crate's box: only the Rigidbody was destroyed, not its object.
    EXPECT_EQ(world.ColliderCount(), 2u);
    EXPECT_NEAR(Engine::Current().FindObject("Crate")->transform.Position().y, heightWhenRemoved, 1e-4f);
}

}  // namespace
}  // namespace hh::test
