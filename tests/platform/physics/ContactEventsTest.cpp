#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

namespace hh::test {
namespace {

class ContactEventsTest : public PhysicsFixture {
protected:
    // A ball carried by its transform, as a held prop or a moving door would be.
    SphereCollider& KinematicBall(const glm::vec3& position) {
        SphereCollider& ball = Sphere("Ball", position, 0.3f);
        // The body makes the ball count as moving, since two colliders without a body raise no
        // events between them. Being kinematic keeps gravity from pulling it off its path.
        ball.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        return ball;
    }

    // A falling 1-unit crate whose underside starts `height` above the floor's top.
    BoxCollider& FallingCrate(float height) {
        // The position is the crate's centre, half a unit above its underside, so a height of 1
        // puts the centre at 1.5.
        BoxCollider& crate = Box("Crate", {0, height + 0.5f, 0}, {1, 1, 1});
        crate.gameObject().AddComponent<Rigidbody>();
        return crate;
    }
};

TEST_F(ContactEventsTest, TriggerEnterAndExitFireOnceEachOnBothSides) {
    ContactRecorder& volume = Recorder(Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true));
    SphereCollider& ball = KinematicBall({-5, 0, 0});
    ContactRecorder& ballEvents = Recorder(ball);

    // The ball moves from x = -5 to 5 in steps of 0.1. The volume spans -1 to 1 and the ball's
    // radius is 0.3, so they overlap between about -1.3 and 1.3, and frame 50 puts the ball at the
    // centre.
    for (int frame = 0; frame <= 100; ++frame) {
        ball.transform().SetPosition({-5.0f + 0.1f * static_cast<float>(frame), 0, 0});
        Frames(1);
        if (frame == 50) {
            EXPECT_EQ(volume.events, std::vector<std::string>{"enter:Ball"}) << "inside, mid-way";
        }
    }
    EXPECT_EQ(volume.events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballEvents.events, (std::vector<std::string>{"enter:Volume", "exit:Volume"}));
}

TEST_F(ContactEventsTest, ExitFiresOnceWhenEitherSideLeavesTheWorld) {
    struct Case {
        const char* how;
        std::function<void(Collider& ball, Collider& volume)> leave;
        const char* watcher;  // which side must see the exit
    };
    const Case cases[] = {
        {"ball destroyed", [](Collider& ball, Collider&) { Destroy(ball.gameObject()); }, "Volume"},
        {"ball switched off", [](Collider& ball, Collider&) { ball.gameObject().SetActive(false); }, "Volume"},
        {"ball's collider disabled", [](Collider& ball, Collider&) { ball.SetEnabled(false); }, "Volume"},
        {"volume switched off", [](Collider&, Collider& volume) { volume.gameObject().SetActive(false); }, "Ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case gets a new engine with its own physics world, so no pairs remain from the case
        // before. The reset comes first because otherwise the new engine would be built while the
        // old one still exists.
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->AddSystem<PhysicsWorld>();
        BoxCollider& volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
        SphereCollider& ball = KinematicBall({0, 0, 0});
        // The side that stays listens.
        ContactRecorder& watcher = Recorder(std::string(c.watcher) == "Volume" ? static_cast<Collider&>(volume) : ball);
        Frames(2);
        // The enter must have arrived before one side leaves, or there would be no contact to end.
        ASSERT_EQ(watcher.events.size(), 1u);

        c.leave(ball, volume);
        // More than one frame, so an exit raised again on a later frame would show up in the list.
        Frames(3);
        const std::string other = std::string(c.watcher) == "Volume" ? "Ball" : "Volume";
        EXPECT_EQ(watcher.events, (std::vector<std::string>{"enter:" + other, "exit:" + other}));
    }
}

// Picking up a key: the volume's handler switches the entering object off at once.
class SwitchOffWhatEnters : public Component {
public:
    // Runs while the enter event is being delivered, so the world changes underneath the code that
    // is calling the handlers.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(ContactEventsTest, AHandlerMaySwitchTheOtherSideOffMidEvent) {
    // Shared by both recorders, which add their object's name, so the list shows the order across
    // the two sides.
    std::vector<std::string> journal;
    BoxCollider& volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    volume.gameObject().AddComponent<SwitchOffWhatEnters>();
    Recorder(volume).journal = &journal;
    SphereCollider& ball = KinematicBall({0, 0, 0});
    Recorder(ball).journal = &journal;
    Frames(3);
    // The volume hears the enter and its handler switches the ball off before the ball's turn. The
    // ball gets neither event, while the volume still gets the exit that matches its enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"Volume enter:Ball", "Volume exit:Ball"}))
        << "the ball left before its own enter came up";
    EXPECT_FALSE(ball.gameObject().ActiveSelf());
}

TEST_F(ContactEventsTest, UnloadingASceneTellsOnlyTheSurvivorsWhatTheyLeft) {
    std::vector<std::string> journal;
    Recorder(Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true)).journal = &journal;
    SphereCollider& player = KinematicBall({0, 0, 0});
    Recorder(player).journal = &journal;
    // Keeps the ball alive through the scene change below, while the volume goes with the old
    // scene.
    DontDestroyOnLoad(player.gameObject());
    Frames(2);
    // One enter for each side, so the list compared below gains exactly one entry from the unload.
    ASSERT_EQ(journal.size(), 2u);

    engine->ActivateScene(engine->CreateStagingScene("Next", 1));
    Frames(2);
    // Nothing goes to the volume, which is being unloaded.
    EXPECT_EQ(journal, (std::vector<std::string>{"Volume enter:Ball", "Ball enter:Volume", "Ball exit:Volume"}));
}

TEST_F(ContactEventsTest, StaticCollidersRaiseNothingBetweenThemselves) {
    ContactRecorder& volume = Recorder(Box("Volume", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true));
    BoxCollider& wall = Box("Wall", {0.5f, 0, 0}, {0.2f, 4, 4});
    ContactRecorder& wallEvents = Recorder(wall);
    // Neither object has a Rigidbody. The wall's centre moves from x = 0.5 to 0.95 and overlaps
    // the volume all the way, so the silence does not come from a missing overlap.
    for (int frame = 0; frame < 10; ++frame) {
        wall.transform().SetPosition({0.5f + 0.05f * static_cast<float>(frame), 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(volume.events.empty());
    EXPECT_TRUE(wallEvents.events.empty());
}

TEST_F(ContactEventsTest, LandingRaisesOneCollisionEnterOnEachSide) {
    ContactRecorder& floor = Recorder(Floor());
    ContactRecorder& crate = Recorder(FallingCrate(1.0f));
    // A fall of one unit takes about 0.45 seconds. The rest of the time the crate lies on the
    // floor, which must not raise further hits.
    GameSeconds(2.0);

    EXPECT_EQ(crate.events, std::vector<std::string>{"hit:Floor"});
    EXPECT_EQ(floor.events, std::vector<std::string>{"hit:Crate"});
    const Collision& seen = crate.collisions.front();
    EXPECT_EQ(seen.thisCollider->gameObject().name, "Crate");
    // Falling one unit lands at sqrt(2 g h) ≈ 4.4 units per second; the floor comes up at the crate.
    EXPECT_NEAR(seen.relativeVelocity.y, 4.4f, 0.5f);
    // Each side sees the velocity of the other relative to itself, so the two values are equal
    // with opposite signs.
    EXPECT_NEAR(floor.collisions.front().relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_GT(seen.contacts.front().normal.y, 0.9f) << "points away from the floor, towards the crate";
    EXPECT_NEAR(seen.contacts.front().point.y, 0.0f, 0.05f);
}

TEST_F(ContactEventsTest, LayerMatrixLetsBodiesThroughButNotQueries) {
    ContactRecorder& floor = Recorder(Floor());
    floor.gameObject().layer = 9;
    BoxCollider& crate = FallingCrate(0.5f);
    crate.gameObject().layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers the other way round, since the setting belongs to the pair and not to
    // an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    GameSeconds(1.0);
    EXPECT_LT(crate.transform().Position().y, -1.0f) << "fell through";
    EXPECT_TRUE(floor.events.empty());
    // The ray comes down at z = 3, clear of the crate, so the hit is the floor that the crate fell
    // through.
    EXPECT_TRUE(Physics::Raycast({0, 5, 3}, {0, -1, 0}));
}

TEST_F(ContactEventsTest, IgnoreCollisionLetsOneBodyThroughOneColliderOnly) {
    BoxCollider& upper = Floor();
    // The basement's top is at y = -5, so a 1-unit crate resting on it has its centre at -4.5.
    BoxCollider& lower = Box("Basement", {0, -5.5f, 0}, {40, 1, 40});
    BoxCollider& crate = FallingCrate(0.5f);
    Physics::IgnoreCollision(crate, upper);
    // The arguments are swapped compared with the call above, because an ignored pair has no
    // order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(upper, crate));
    EXPECT_FALSE(Physics::GetIgnoreCollision(lower, crate));

    GameSeconds(3.0);
    EXPECT_NEAR(crate.transform().Position().y, -4.5f, 0.05f) << "rests on the basement";

    // Passing false ends the exemption, and the pair collides again.
    Physics::IgnoreCollision(crate, upper, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(crate, upper));
}

TEST_F(ContactEventsTest, FallingBodyPassesThroughATriggerVolume) {
    Floor();
    // The volume spans y = 1.5 to 2.5. The crate starts with its underside at 4 and ends with its
    // top at 1, so it passes through completely and raises both events.
    ContactRecorder& volume = Recorder(Box("Bin", {0, 2, 0}, {2, 1, 2}, /*trigger=*/true));
    FallingCrate(4.0f);
    GameSeconds(3.0);
    EXPECT_EQ(volume.events, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
}

// A character's capsule carried by its transform, as a walking NPC's is, past and through a volume
// turned 30 degrees: it is heard only where it really goes in, once, standing in it or brushing
// along inside its face raises nothing more, and it leaves once.
TEST_F(ContactEventsTest, ACarriedCapsuleIsHeardOnlyWhereItGoesIntoATurnedVolume) {
    ContactRecorder& volume = Recorder(Box("Volume", {0, 1.1f, 0}, {2.0f, 2.2f, 0.5f}, /*trigger=*/true));
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    volume.transform().SetRotation(turn);
    GameObject& walker = engine->CreateObject("Walker");
    auto& capsule = walker.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    Rigidbody& body = walker.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // In the volume's frame: x along its 2 m face, z across its 0.5 m depth.
    const auto walkAlong = [&](float z, float fromX, float toX) {
        for (int i = 0; i <= 60; ++i) {
            const float x = fromX + (toX - fromX) * static_cast<float>(i) / 60.0f;
            walker.transform.SetPosition(turn * glm::vec3(x, 0, z));
            Frames(1);
        }
    };
    // Past its corner and along its face, 2 cm clear of the box (the capsule's 0.3 m from 0.25 m).
    walkAlong(0.25f + 0.3f + 0.02f, -2.0f, 2.0f);
    EXPECT_TRUE(volume.events.empty()) << "a pass 2 cm clear of its face";
    // Along its face 3 mm inside: one entry, held all the way along.
    walkAlong(0.25f + 0.3f - 0.003f, 2.0f, -0.5f);
    EXPECT_EQ(volume.events, std::vector<std::string>{"enter:Walker"});
    // Straight in, standing still inside for 2 s, then out through the other face.
    walkAlong(0.25f + 0.3f - 0.003f, -0.5f, -0.5f);
    for (int i = 0; i <= 30; ++i) {
        walker.transform.SetPosition(turn * glm::vec3(-0.5f, 0, 0.547f - 0.0365f * static_cast<float>(i)));
        Frames(1);
    }
    GameSeconds(2.0);
    EXPECT_EQ(volume.events, std::vector<std::string>{"enter:Walker"}) << "standing inside";
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "a carried body standing still has no speed";
    walkAlong(-0.548f, -0.5f, -0.5f);
    EXPECT_EQ(volume.events, std::vector<std::string>{"enter:Walker"}) << "2 mm inside its far face";
    // Out, 0.65 m clear of the far face but still inside the turned box's upright bounds (where
    // the contact point kept from its way in, ever deeper along the near face's normal, held it).
    walkAlong(-1.2f, -0.5f, -0.5f);
    EXPECT_EQ(volume.events, (std::vector<std::string>{"enter:Walker", "exit:Walker"}));
}

}  // namespace
}  // namespace hh::test
