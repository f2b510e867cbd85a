/*
 * These tests feed the physics code zero sizes, bad indices, NaN and infinity, and check that the
 * damage stays local. A broken collider is left out of the world with a warning naming its object,
 * a query with a NaN finds nothing, a mover stays where it was, and a body without mass still
 * falls. Most tests then do something valid, or repair the object, to show that the world still
 * works. Log counts matter as much as results, because a warning repeated each frame would flood
 * the log.
 */
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace hh::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using BadInputTest = PhysicsFixture;

// Each case builds one broken collider on an object named "Bad" at x = 3, in the path of a ray.
TEST_F(BadInputTest, BrokenColliderIsReportedByNameAndLeftOut) {
    // `fix` is null for cases that end after the left-out checks. Where it is set, the same object
    // is repaired and must be found again.
    struct Case {
        const char* problem;
        std::function<void(GameObject&)> build;
        std::function<void(GameObject&)> fix;
    };
    // The mesh without an area has its three points on one line, at y = 0, 1 and 2, so the indices
    // are valid but the triangle is flat.
    const Case cases[] = {
        {"its size is zero", [](GameObject& o) { o.AddComponent<BoxCollider>().size = {0, 0, 0}; },
         [](GameObject& o) { o.GetComponent<BoxCollider>()->size = {1, 1, 1}; }},
        {"its size is zero", [](GameObject& o) { o.AddComponent<BoxCollider>().size = {1, 0, 1}; }, nullptr},
        {"its radius is zero", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0.0f; }, nullptr},
        {"its mesh has no triangles", [](GameObject& o) { o.AddComponent<MeshCollider>(); },
         [](GameObject& o) {
             // The triangle stands in the local plane x = 0, so with the object at x = 3 the ray
             // along +X crosses it at (3, 0, 0).
             o.GetComponent<MeshCollider>()->SetMesh({{0, -2, -2}, {0, 2, -2}, {0, 0, 2}}, {0, 1, 2});
         }},
        {"its mesh has no triangles with an area",
         [](GameObject& o) { o.AddComponent<MeshCollider>(std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
                                                          std::vector<int>{0, 1, 2}); },
         nullptr},
        {"its mesh index 7 is out of range",
         [](GameObject& o) { o.AddComponent<MeshCollider>(std::vector<glm::vec3>{{0, -2, -2}, {0, 2, -2}, {0, 0, 2}},
                                                          std::vector<int>{0, 1, 7}); },
         nullptr},
        {"its position is not a number", [](GameObject& o) { o.AddComponent<BoxCollider>().center = {kNaN, 0, 0}; },
         [](GameObject& o) { o.GetComponent<BoxCollider>()->center = {0, 0, 0}; }},
        {"its position is not a number",
         [](GameObject& o) {
             // Finite values that multiply past the float range put the world position at infinity.
             GameObject& parent = Engine::Current().CreateObject("Parent");
             // Scale times offset is 1e30 * 1e30 = 1e60, while a float ends near 3.4e38. Each
             // number on its own passes a finiteness check, and only the product does not.
             parent.transform.SetLocalScale({1e30f, 1, 1});
             o.transform.SetParent(&parent.transform, false);
             o.transform.SetLocalPosition({1e30f, 0, 0});
             o.AddComponent<BoxCollider>();
         },
         nullptr},
        {"its direction must be 0, 1 or 2", [](GameObject& o) { o.AddComponent<CapsuleCollider>().direction = 5; },
         [](GameObject& o) { o.GetComponent<CapsuleCollider>()->direction = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Two problems appear twice in the table, so each case needs a count that starts from
        // zero.
        log.Clear();
        GameObject& bad = engine->CreateObject("Bad");
        bad.transform.SetPosition({3, 0, 0});
        c.build(bad);
        // Three frames with one expected warning show that a collider that stays broken is not
        // reported again on every frame.
        Frames(3);

        EXPECT_EQ(log.Count(LogLevel::Warning, "on 'Bad': " + std::string(c.problem) + "; the collider is left out"), 1);
        // The count, the ray, the overlap and the debug lines each look at the world in a
        // different way, so a collider left behind in one of them is noticed.
        EXPECT_EQ(world.ColliderCount(), 0u);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
        Collider* found[2] = {};
        EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.0f, found), 0);
        EXPECT_TRUE(world.DebugLines().empty());

        if (c.fix) {
            c.fix(bad);
            Frames(1);
            EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0})) << "comes back once fixed";
        }
        // Goes through the root because one case hangs the object under a parent, which has to go
        // as well. For the others the root is the object itself.
        Destroy(bad.transform.Root().gameObject());
        Frames(1);
    }
}

TEST_F(BadInputTest, QueriesWithNumbersThatAreNotNumbersFindNothing) {
    // A real wall stands in the way, so the queries below come back empty because of their input
    // and not because the world is empty.
    Box("Wall", {3, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    Collider* found[2] = {};
    EXPECT_FALSE(Physics::Raycast({kNaN, 0, 0}, {1, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {kNaN, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kNaN));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, kNaN, {1, 0, 0}, hit));
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, -1.0f).empty());
    EXPECT_EQ(Physics::OverlapSphere({3, kNaN, 0}, 1.0f, found), 0);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {kNaN, 0, 0}));
    // Several bad queries came before this, yet they share one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a number finds nothing"), 1) << "said once, not every frame";
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "the world is unharmed";
}

TEST_F(BadInputTest, MoverIgnoresAMoveThatIsNotANumber) {
    Floor();
    CharacterMover& mover = Mover({0, 0, 0});
    // A small valid move down first, so the position recorded next is one the mover has reached by
    // moving.
    mover.Move({0, -0.1f, 0});
    const glm::vec3 before = mover.transform().Position();
    mover.Move({kNaN, 0, 0});
    // Exact equality is intended, since an ignored move must not shift the position at all. A NaN
    // that slipped in would fail too, because it equals nothing.
    EXPECT_EQ(mover.transform().Position(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning, "CharacterMover on 'Player': ignored a move that is not a number"), 1);
}

TEST_F(BadInputTest, BodyWithoutMassFallsAsIfItWeighedOne) {
    Floor();
    BoxCollider& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    crate.gameObject().AddComponent<Rigidbody>().mass = 0.0f;
    GameSeconds(2.0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Rigidbody on 'Crate': mass must be above 0"), 1);
    // The floor's top is at y = 0, so a 1-unit crate at rest has its centre at 0.5. Staying at 2
    // would mean it never fell.
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace hh::test
