#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/camera/ArrowMomentScript.h"
#include "game/frontend/LoadingScriptHandler.h"
#include "game/world/RingLift.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "support/HouseFixture.h"

namespace hh::test {
namespace {

// The level through the loading screen: "Gameplay" built a slice a frame while the bar moves, its
// navmesh baked ahead on a worker thread, and the level that starts the same as one built at once.
class GameplayLoadingTest : public HouseFixture {
protected:
    explicit GameplayLoadingTest(EngineConfig config = {}) : HouseFixture(config) {}

    struct Seen {
        std::string name;
        bool active;
        glm::vec3 position;
        // Lifts and a bin's arrow stand where the game time since start-up puts them, and the
        // view (the camera rig and all it carries) snaps to the player only in the first 0.75 s of
        // that clock and follows smoothly after: the loading screen's frames have moved it on.
        bool byTheClock;
    };

    static bool UnderTheView(const GameObject& object) {
        for (const Transform* up = &object.transform; up; up = up->Parent())
            if (up->gameObject().name == "CameraParent") return true;
        return false;
    }

    // Every object of the level, in creation order, as it stands.
    std::vector<Seen> Snapshot() const {
        std::vector<Seen> seen;
        for (const GameObject* object : engine->ActiveScene().Objects())
            seen.push_back({object->name, object->ActiveInHierarchy(), object->transform.Position(),
                            object->GetComponent<RingLift>() || object->GetComponent<ArrowMomentScript>() ||
                                (!engine->Headless() && UnderTheView(*object))});
        return seen;
    }

    // What each frame draws of the loading bar: its fill at the frame's render phase, the last
    // moment the loading screen is still there in the frame that switches the level in.
    class BarWatch : public EngineSystem {
    public:
        void OnRender() override {
            if (!watching) return;
            const LoadingScriptHandler* screen = Engine::Current().FindObjectOfType<LoadingScriptHandler>();
            if (screen && screen->LoadingBar) fills.push_back(screen->LoadingBar->FillAmount());
        }
        bool watching = false;
        std::vector<float> fills;
    };

    // Opens the loading screen and steps until the level is switched in; the bar's fill, as each
    // frame drew it, goes to `fills`.
    void LoadThroughTheLoadingScreen(int level, std::vector<float>& fills) {
        GameManager::Instance->SelectedLevel = level;
        loader->LoadSceneNow("Loading");
        watch.fills.clear();
        watch.watching = true;
        // A windowed engine draws the loading screen for as many frames as the bake on its worker
        // takes, however fast they come.
        const int most = engine->Headless() ? 60 : 1000000;
        for (int frame = 0; frame < most && engine->ActiveScene().Name() != "Gameplay"; ++frame) Frames(1);
        watch.watching = false;
        fills = watch.fills;
    }

    // Loads `level` at once, then through the loading screen, and checks that the bar moved and the
    // level starts the same.
    void ExpectLoadsAsWhenBuiltAtOnce(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        Frames(2);
        const std::vector<Seen> atOnce = Snapshot();
        const int polygons = navigation->Mesh() ? navigation->Mesh()->PolygonCount() : -1;
        const std::size_t triangles = navigation->DebugTriangles().size();

        std::vector<float> fills;
        log.Clear();
        LoadThroughTheLoadingScreen(level, fills);
        ASSERT_EQ(engine->ActiveScene().Name(), "Gameplay");
        Frames(3);  // as many of the level's own frames as above

        // The bar fills from the first slice to the last, never going back.
        ASSERT_GE(fills.size(), 5u);
        int between = 0;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(fills[i], fills[i - 1]);
            }
            between += fills[i] > 0.0f && fills[i] < 1.0f ? 1 : 0;
        }
        EXPECT_GE(between, 4) << "real steps between empty and full";
        // The last frame drawn with the bar shows the load done; the switch comes at its end.
        EXPECT_FLOAT_EQ(fills.back(), 1.0f);
        EXPECT_EQ(std::count(fills.begin(), fills.end(), 1.0f), 1) << "full for one frame only";

        EXPECT_TRUE(navigation->LastBakeWasAhead()) << "the fixed world did not change after it was announced";
        EXPECT_TRUE(log.Contains(LogLevel::Info, "NavMesh baked in"));
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_EQ(navigation->Mesh() ? navigation->Mesh()->PolygonCount() : -1, polygons);
        EXPECT_EQ(navigation->DebugTriangles().size(), triangles);

        const std::vector<Seen> loaded = Snapshot();
        ASSERT_EQ(loaded.size(), atOnce.size());
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            SCOPED_TRACE(atOnce[i].name);
            EXPECT_EQ(loaded[i].name, atOnce[i].name);
            EXPECT_EQ(loaded[i].active, atOnce[i].active);
            if (!atOnce[i].byTheClock) EXPECT_LT(glm::length(loaded[i].position - atOnce[i].position), 1e-3f);
            if (HasFailure()) break;
        }
    }

    BarWatch& watch = engine->AddSystem<BarWatch>();
};

// A headless engine: the bar moves one slice a frame, and the switch waits for the bake in its frame.
TEST_F(GameplayLoadingTest, TheBarMovesThroughItsSlicesAndEveryLevelStartsAsWhenBuiltAtOnce) {
    for (int level = 1; level <= 10; ++level) ExpectLoadsAsWhenBuiltAtOnce(level);
    std::vector<float> fills;
    LoadThroughTheLoadingScreen(4, fills);
    const std::vector<float> steps{0.0f, 0.1f, 0.4f, 0.5f, 0.6f, 0.7f, 0.85f, 0.95f, 1.0f};
    ASSERT_EQ(fills.size(), steps.size()) << "frame for frame the same: " << ::testing::PrintToString(fills);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(fills[i], steps[i], 1e-5f) << i;
}

// As the game runs in a window: the loading screen stays up while the navmesh bakes on its worker,
// and the level starts the same.
class WindowedGameplayLoadingTest : public GameplayLoadingTest {
protected:
    WindowedGameplayLoadingTest() : GameplayLoadingTest(EngineConfig{.headless = false}) {}
};

TEST_F(WindowedGameplayLoadingTest, TheLoadingScreenStaysUpForTheBakeAndTheLevelStartsAsWhenBuiltAtOnce) {
    for (const int level : {1, 8}) ExpectLoadsAsWhenBuiltAtOnce(level);
}


}  // namespace
}  // namespace hh::test
