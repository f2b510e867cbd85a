// The physics world mirrors the transforms: whatever moves a collider (its own transform, an
// ancestor's position, turn or scale, a new parent, a body or mover it rides on) shows in the next
// query or step, and a frame where nothing moved reads nothing again.
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace hh::test {
namespace {

class MirrorTest : public PhysicsFixture {
protected:
    GameObject& Empty(const std::string& name, const glm::vec3& position) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetPosition(position);
        return object;
    }

    // A box on a child object of `parent`, at `local` in the parent's frame.
    BoxCollider& ChildBox(GameObject& parent, const std::string& name, const glm::vec3& local, const glm::vec3& size) {
        GameObject& object = engine->CreateObject(name);
        object.transform.SetParent(&parent.transform, false);
        object.transform.SetLocalPosition(local);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    // How far along the ray the first thing is, or -1 when nothing is hit.
    static float Distance(const glm::vec3& origin, const glm::vec3& direction) {
        RaycastHit hit;
        return Physics::Raycast(origin, direction, hit) ? hit.distance : -1.0f;
    }

    static glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
};

TEST_F(MirrorTest, AMovedOrTurnedAncestorMovesItsDescendantsColliders) {
    GameObject& root = Empty("Root", {0, 0, 0});
    GameObject& arm = Empty("Arm", {0, 0, 0});
    arm.transform.SetParent(&root.transform, false);
    arm.transform.SetLocalPosition({0, 0, 5});
    ChildBox(arm, "Hand", {0, 0, 0}, {1, 1, 4});  // from z = 3 to 7 while nothing is turned
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 3.0f, 1e-3f);
    EXPECT_LT(Distance({0, 0, 0}, {1, 0, 0}), 0.0f);

    // A quarter turn of the root swings the hand round to +x, lying along x.
    root.transform.SetRotation(Yaw(90));
    Frames(1);
    EXPECT_LT(Distance({0, 0, 0}, {0, 0, 1}), 0.0f);
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 3.0f, 1e-3f);

    // The arm's own turn adds to its parent's: a half turn in all, so the hand, still at +x, lies
    // across the ray instead of along it.
    arm.transform.SetLocalRotation(Yaw(90));
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 4.5f, 1e-3f);
    EXPECT_NEAR(Distance({5, 0, -10}, {0, 0, 1}), 8.0f, 1e-3f);

    root.transform.SetPositionAndRotation({0, 0, 20}, Yaw(0));
    arm.transform.SetLocalRotation(Yaw(0));
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 23.0f, 1e-3f);
}

TEST_F(MirrorTest, AScaledAncestorScalesItsDescendantsColliders) {
    GameObject& crate = Empty("Crate", {10, 0, 0});
    GameObject& lid = Empty("Lid", {0, 0, 0});
    lid.transform.SetParent(&crate.transform, false);
    ChildBox(lid, "Board", {0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 9.5f, 1e-3f);

    crate.transform.SetLocalScale({4, 1, 1});
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 8.0f, 1e-3f);
    lid.transform.SetLocalScale({0.5f, 1, 1});  // scales multiply down the chain: 2 wide
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 9.0f, 1e-3f);
    crate.transform.SetLocalScale({1, 1, 1});
    lid.transform.SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 9.5f, 1e-3f);
}

TEST_F(MirrorTest, AReparentedColliderFollowsItsNewParentAndNoLongerItsOld) {
    GameObject& shelf = Empty("Shelf", {5, 0, 0});
    GameObject& hand = Empty("Hand", {0, 0, 8});
    BoxCollider& book = ChildBox(shelf, "Book", {0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(Distance({0, 0, 0}, {1, 0, 0}), 4.5f, 1e-3f);

    book.transform().SetParent(&hand.transform, false);  // keeps its local pose: now at the hand
    Frames(1);
    EXPECT_LT(Distance({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 7.5f, 1e-3f);

    shelf.transform.SetPosition({-5, 0, 0});
    hand.transform.SetPosition({0, 0, 12});
    Frames(1);
    EXPECT_LT(Distance({0, 0, 0}, {-1, 0, 0}), 0.0f) << "the old parent no longer carries it";
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 11.5f, 1e-3f);

    // Kept where it is in the world, then carried by the new parent's moves.
    book.transform().SetParent(&shelf.transform, true);
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 11.5f, 1e-3f);
    shelf.transform.SetPosition({-5, 0, 4});
    Frames(1);
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 15.5f, 1e-3f);
}

// A kinematic body moved by its script, like a lift: its own collider and a child's follow it,
// and a query between frames sees them where the transform put them.
TEST_F(MirrorTest, AKinematicBodyCarriesItsCollidersWhereItsScriptMovesIt) {
    BoxCollider& platform = Box("Lift", {0, 0, 5}, {2, 0.5f, 2});
    Rigidbody& body = platform.gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    ChildBox(platform.gameObject(), "Rail", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    Frames(2);
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 4.0f, 1e-3f);
    EXPECT_NEAR(Distance({0, 3, 0}, {0, 0, 1}), 4.9f, 1e-3f);

    for (int frame = 1; frame <= 30; ++frame) {
        platform.transform().SetPosition({0, 0.1f * static_cast<float>(frame), 5});
        Frames(1);
    }
    EXPECT_LT(Distance({0, 0, 0}, {0, 0, 1}), 0.0f) << "the lift has risen 3 m";
    EXPECT_NEAR(Distance({0, 3, 0}, {0, 0, 1}), 4.0f, 1e-3f);
    EXPECT_NEAR(Distance({0, 6, 0}, {0, 0, 1}), 4.9f, 1e-3f);
    // Moved between frames: seen by a query once the transforms are synced.
    platform.transform().SetPosition({0, 0, 9});
    Physics::SyncTransforms();
    EXPECT_NEAR(Distance({0, 0, 0}, {0, 0, 1}), 8.0f, 1e-3f);
    EXPECT_NEAR(Distance({0, 3, 0}, {0, 0, 1}), 8.9f, 1e-3f);
}

TEST_F(MirrorTest, ACharacterMoverCarriesWhatHangsBelowIt) {
    Floor();
    CharacterMover& player = Mover({0, 0, 0});
    ChildBox(player.gameObject(), "Lantern", {1, 1, 0}, {0.2f, 0.2f, 0.2f});  // held out to the side
    Frames(2);
    EXPECT_NEAR(Distance({1, 1, -5}, {0, 0, 1}), 4.9f, 1e-3f);
    player.Move({0, 0, 2});
    Frames(1);
    EXPECT_NEAR(Distance({1, 1, -5}, {0, 0, 1}), 6.9f, 1e-2f);
}

TEST_F(MirrorTest, AFrameWhereNothingMovedReadsNothingAgain) {
    Floor();
    for (int i = 0; i < 20; ++i) Box("Wall" + std::to_string(i), {2.0f * static_cast<float>(i), 1, 10}, {1, 1, 1});
    GameObject& shelf = Empty("Shelf", {0, 1, -10});
    for (int i = 0; i < 3; ++i) ChildBox(shelf, "Jar" + std::to_string(i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f});
    BoxCollider& lift = Box("Lift", {5, 0.5f, -5}, {1, 0.2f, 1});
    lift.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Rigidbody& crate = Box("Crate", {-5, 0.5f, -5}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
    GameSeconds(4.0);  // the crate comes to rest and sleeps
    ASSERT_TRUE(crate.IsSleeping());

    const PhysicsSyncStats before = world.SyncStats();
    Frames(30);  // 25 physics steps
    EXPECT_EQ(world.SyncStats().collidersRead, before.collidersRead);
    EXPECT_EQ(world.SyncStats().collidersMoved, before.collidersMoved);
    EXPECT_EQ(world.SyncStats().bodiesWritten, before.bodiesWritten);
    EXPECT_GE(world.SyncStats().passes, before.passes + 25);

    // One moved parent: its three colliders are read again, and nothing else.
    const PhysicsSyncStats moved = world.SyncStats();
    shelf.transform.SetPosition({0, 2, -10});
    Frames(3);
    EXPECT_EQ(world.SyncStats().collidersRead, moved.collidersRead + 3);
    EXPECT_EQ(world.SyncStats().collidersMoved, moved.collidersMoved + 3);
    EXPECT_EQ(world.SyncStats().bodiesWritten, moved.bodiesWritten);

    // The kinematic lift: its body is written once, its collider rides in the body.
    const PhysicsSyncStats lifted = world.SyncStats();
    lift.transform().SetPosition({5, 1.5f, -5});
    Frames(3);
    EXPECT_EQ(world.SyncStats().bodiesWritten, lifted.bodiesWritten + 1);
    EXPECT_EQ(world.SyncStats().collidersRead, lifted.collidersRead + 1);
}

// What moves by itself (a falling crate, a walking mover with what it carries) is read again once
// per sync at the most, among walls that are never read; the simulation's own moves are not
// written back into it.
TEST_F(MirrorTest, OnlyWhatMovesIsReadAgainAndTheSimulationsOwnMovesAreNotWrittenBack) {
    Floor();
    for (int i = 0; i < 40; ++i) Box("Wall" + std::to_string(i), {2.0f * static_cast<float>(i) - 40, 1, 15}, {1, 2, 0.2f});
    Rigidbody& crate = Box("Crate", {-5, 6, -5}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
    CharacterMover& player = Mover({5, 0, -5});
    ChildBox(player.gameObject(), "Lantern", {0.6f, 1, 0}, {0.2f, 0.2f, 0.2f});
    Frames(2);

    const PhysicsSyncStats before = world.SyncStats();
    const float startHeight = crate.transform().Position().y;
    for (int frame = 0; frame < 30; ++frame) {
        player.Move({0, 0, 0.05f});
        Frames(1);
    }
    const PhysicsSyncStats after = world.SyncStats();
    ASSERT_LT(crate.transform().Position().y, startHeight - 1.0f) << "the crate was falling all along";
    const std::uint64_t passes = after.passes - before.passes;
    const std::uint64_t read = after.collidersRead - before.collidersRead;
    EXPECT_GE(passes, 25u);
    // The crate, the mover and its lantern: three colliders a pass at the most, the 41 still ones never.
    EXPECT_LE(read, 3 * passes);
    EXPECT_GE(read, passes) << "the falling crate is read every step";
    EXPECT_EQ(after.bodiesWritten, before.bodiesWritten);
}

}  // namespace
}  // namespace hh::test
