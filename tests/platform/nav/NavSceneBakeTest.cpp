#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshGate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {
namespace {

// Scenes built the way the scene builders do, from colliders, and loaded so that the navigation
// service bakes them itself.
class NavSceneBakeTest : public EngineFixture {
protected:
    NavSceneBakeTest() {
        engine->AddSystem<PhysicsWorld>();
        // The engine owns the system and the scene; the fixture only keeps pointers to them.
        nav = &engine->AddSystem<NavMeshSystem>(NavBakeSettings{});
        scene = &engine->CreateStagingScene("Gameplay", 2);
    }

    // Returns the collider so that a test can still change it, or add to its object, before the
    // scene is activated.
    BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        GameObject& object = scene->CreateObject(name);
        object.transform.SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // Sunk by half its thickness, so that the walkable top is at y = 0.
    void Floor() { Box("floor", {0, -0.1f, 0}, {20, 0.2f, 20}); }

    NavMeshSystem* nav = nullptr;
    Scene* scene = nullptr;
};

TEST_F(NavSceneBakeTest, LoadingASceneBakesItsStaticCollidersAndAgentsWalkOnThem) {
    Floor();
    // A wall across the room with a doorway at x in [-1, 1]; a closed door (it moves, so it has
    // a body) stands in the doorway and must not wall it up.
    Box("wall west", {-5.5f, 1.5f, 0}, {9, 3, 0.2f});
    Box("wall east", {5.5f, 1.5f, 0}, {9, 3, 0.2f});
    // The door fills the doorway from x = -1 to 1, so if it were baked the room would be cut in
    // two and the path below could only be partial.
    Box("door", {0, 1.0f, 0}, {2, 2, 0.1f}).gameObject().AddComponent<Rigidbody>().isKinematic = true;
    GameObject& walker = scene->CreateObject("walker");
    walker.transform.SetPosition({0, 0, -5});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();

    engine->ActivateScene(*scene);
    ASSERT_TRUE(nav->HasNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NavMesh baked in"));
    // Checked before a single frame has run: the agent was created when there was no mesh, and
    // activation alone has to put it on the new one.
    EXPECT_TRUE(agent.IsOnNavMesh());

    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    ASSERT_TRUE(StepUntil(*engine, [&] { return Arrived(agent); }, 8.0));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    EXPECT_LT(glm::distance(agent.transform().Position(), glm::vec3(0, 0, 5)), 0.05f);
}

struct ColliderCase {
    const char* name;
    std::function<void(BoxCollider&)> make;
    bool blocks;
};

class WhichCollidersAreBaked : public NavSceneBakeTest, public ::testing::WithParamInterface<ColliderCase> {};

TEST_P(WhichCollidersAreBaked, OnlyEnabledStaticSolidsBlockTheFloor) {
    Floor();
    // The crate stands on the floor and covers 1 m to each side of the probe, with its top 2 m up.
    // A reach of 0.2 therefore finds floor only if the crate was left out of the bake.
    GetParam().make(Box("crate", {0, 1, 0}, {2, 2, 2}));
    engine->ActivateScene(*scene);
    NavMeshHit hit;
    EXPECT_EQ(!NavMesh::SamplePosition({0, 0, 0}, 0.2f, hit), GetParam().blocks);
}

// The first case is the plain crate that does block; the others each change one thing about it
// that should keep it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhichCollidersAreBaked,
    ::testing::Values(ColliderCase{"static solid", [](BoxCollider&) {}, true},
                      ColliderCase{"trigger", [](BoxCollider& b) { b.isTrigger = true; }, false},
                      ColliderCase{"with a body", [](BoxCollider& b) { b.gameObject().AddComponent<Rigidbody>(); }, false},
                      ColliderCase{"left out of the navmesh", [](BoxCollider& b) { b.excludeFromNavMesh = true; }, false},
                      ColliderCase{"disabled", [](BoxCollider& b) { b.SetEnabled(false); }, false}),
    CaseName<ColliderCase>);

TEST_F(NavSceneBakeTest, ASceneWithoutFloorsLoadsAndItsAgentsStayOffTheNavMesh) {
    // The pillar's top is only 0.3 m square, too small to stand on, so the bake has nothing to
    // offer.
    Box("pillar", {0, 1.5f, 0}, {0.3f, 3, 0.3f});
    GameObject& walker = scene->CreateObject("walker");
    walker.transform.SetPosition({2, 0, 0});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    // A failed bake must not stop the scene from loading; its agents just stay where they were
    // put.
    engine->ActivateScene(*scene);
    EXPECT_FALSE(nav->HasNavMesh());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 3}));
    Frames(10);
    EXPECT_EQ(walker.transform.Position(), glm::vec3(2, 0, 0));
}

// A wall that a creation step puts up: the fixed world changes after it was announced.
struct RaisesAWall : Component {
    void Awake() override {
        GameObject& wall = Engine::Current().CreateObject("late wall");
        wall.transform.SetPosition({0, 1.5f, 3});
        wall.AddComponent<BoxCollider>().size = {20, 3, 0.2f};
    }
};

// A scene loaded in the background is baked ahead, on a worker, from the world its builder
// announced; its load takes that bake only when the world is still the same.
class NavBakeAheadTest : public NavSceneBakeTest {
protected:
    // A room with a wall across it and a closed door's gate in the wall's gap.
    NavMeshGate& DoorRoom() {
        Floor();
        Box("wall west", {-5.5f, 1.5f, 0}, {9, 3, 0.2f});
        Box("wall east", {5.5f, 1.5f, 0}, {9, 3, 0.2f});
        GameObject& doorway = scene->CreateObject("doorway");
        doorway.transform.SetPosition({0, 1, 0});
        NavMeshGate& gate = doorway.AddComponent<NavMeshGate>();
        gate.size = {2, 2.4f, 0.8f};
        gate.SetOpen(false);
        return gate;
    }
    // Whether the far side of the wall is reachable from the near side.
    bool ThroughTheDoorway() const {
        NavPath path;
        return nav->Mesh()->CalculatePath({0, 0, -5}, {0, 0, 5}, path) && path.status == NavPathStatus::Complete;
    }
};

TEST_F(NavBakeAheadTest, TheLoadTakesTheBakeMadeAheadAndItMatchesABakeInPlace) {
    NavMeshGate& gate = DoorRoom();
    engine->AnnounceStagedWorld(*scene);
    engine->ActivateScene(*scene);
    ASSERT_TRUE(nav->HasNavMesh());
    EXPECT_TRUE(nav->LastBakeWasAhead());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NavMesh baked in"));
    EXPECT_FALSE(ThroughTheDoorway()) << "the closed door's gate is closed on the mesh baked ahead";
    const int polygons = nav->Mesh()->PolygonCount();
    const std::vector<glm::vec3> triangles = nav->DebugTriangles();

    ASSERT_TRUE(nav->BakeFromScene());
    EXPECT_FALSE(nav->LastBakeWasAhead());
    EXPECT_EQ(nav->Mesh()->PolygonCount(), polygons);
    EXPECT_EQ(nav->DebugTriangles(), triangles);
    EXPECT_FALSE(ThroughTheDoorway());
    gate.SetOpen(true);
    EXPECT_TRUE(ThroughTheDoorway());
}

TEST_F(NavBakeAheadTest, AWorldChangedByTheCreationStepsIsBakedAgainAsItIs) {
    DoorRoom().SetOpen(true);
    scene->CreateObject("builder").AddComponent<RaisesAWall>();
    engine->AnnounceStagedWorld(*scene);
    engine->ActivateScene(*scene);
    ASSERT_TRUE(nav->HasNavMesh());
    EXPECT_FALSE(nav->LastBakeWasAhead());
    NavPath path;
    ASSERT_TRUE(nav->Mesh()->CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial) << "the late wall closes the far side off";
}

TEST_F(NavBakeAheadTest, ABakeAheadForAnotherSceneIsNotUsed) {
    DoorRoom();
    Scene& dropped = engine->CreateStagingScene("Dropped", 3);
    engine->AnnounceStagedWorld(dropped);
    engine->DiscardStagingScene(dropped);
    engine->ActivateScene(*scene);
    ASSERT_TRUE(nav->HasNavMesh());
    EXPECT_FALSE(nav->LastBakeWasAhead());
    EXPECT_FALSE(ThroughTheDoorway());
}

}  // namespace
}  // namespace hh::test
