/*
 * Runs scene loads on a small engine and checks, frame by frame, when the active scene changes and
 * what is left of the old one. Scenes are registered as plain builders or as a coroutine that
 * builds one slice at a time. A direct load switches at once or at the end of the frame. A
 * background load builds into a staged scene that lookups do not find until it is switched in, and
 * reports its progress through the operation it returns. The builders note their runs in the
 * test's own counters and lists, so a build that is repeated, dropped or resumed shows there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

struct Marker : Component {};

// Asks for a load in its Update, then checks the old scene is still there for the rest of the frame.
// It goes with the old scene, so it reports through a flag that outlives it.
struct Switcher : Component {
    std::string target;
    // Must point at a flag before the first frame with a target, since Update writes through it.
    bool* stayed = nullptr;
    void Update() override {
        if (target.empty()) return;
        SceneManager::LoadScene(target);
        *stayed = SceneManager::GetActiveScene().Name() == "MainMenu";
        target.clear();
    }
};

class SceneLoaderTest : public EngineFixture {
protected:
    SceneLoaderTest() {
        SceneRegistry registry;
        for (const char* name : {"MainMenu", "LevelSelection", "Gameplay", "Loading", "Shop"}) {
            // Captures the name pointer by value. It points at a string literal, so it stays good
            // for as long as the registry keeps the builder.
            registry.Add(name, [this, name](Scene& scene) {
                ++builds[name];
                scene.CreateObject(std::string(name) + " root").AddComponent<Marker>();
            });
        }
        loader = &engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        loader->LoadSceneNow("MainMenu");
    }

    std::map<std::string, int> builds;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, BuildIndicesFollowRegistrationOrder) {
    const char* expected[] = {"MainMenu", "LevelSelection", "Gameplay", "Loading", "Shop"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(loader->Registry().Find(i)->name, expected[i]);
    EXPECT_EQ(loader->Registry().Find("Gameplay")->buildIndex, 2);
}

TEST_F(SceneLoaderTest, LoadByNameHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    GameObject& keeper = engine->CreateObject("keeper");
    // Takes the object out of the coming scene change. The switcher is made the same way without
    // this call, and goes with MainMenu.
    DontDestroyOnLoad(keeper);
    bool stayed = false;
    auto& switcher = engine->CreateObject("switcher").AddComponent<Switcher>();
    switcher.target = "Gameplay";
    switcher.stayed = &stayed;
    Frames(1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_EQ(engine->ActiveScene().BuildIndex(), 2);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("switcher"), nullptr);
    EXPECT_NE(GameObject::Find("Gameplay root"), nullptr);
}

TEST_F(SceneLoaderTest, UnknownSceneIsAnErrorNamingItAndTheCurrentSceneStays) {
    EXPECT_FALSE(loader->LoadScene("Basement"));
    // Five scenes have the indices 0 to 4, so 7 lies past the end and -1 before the start.
    EXPECT_FALSE(loader->LoadScene(7));
    EXPECT_EQ(loader->LoadSceneAsync(-1), nullptr);
    // A background load of a plain builder switches in after two frames, so a load begun by
    // mistake would show by now.
    Frames(2);
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Basement'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressThenSwitchesIn) {
    auto op = loader->LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    // A plain builder has no slices: the first frame builds it whole and brings progress to 0.9,
    // and the next switches the scene in for the last tenth.
    Frames(1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
    EXPECT_EQ(engine->FindObjectsOfType<Marker>().size(), 1u) << "the staged scene is not loaded yet";
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_EQ(builds["Gameplay"], 1);
}

// A scene in three slices that says its fixed world is complete after the second.
SceneBuild BuildInSlices(Scene& scene, std::vector<std::string>* made, bool failInTheLast) {
    // The coroutine keeps only the reference and the pointer, so the scene and the vector have to
    // outlive the build.
    scene.CreateObject("first");
    made->push_back("first");
    co_yield SceneSlice{.progress = 0.25f};
    scene.CreateObject("second");
    made->push_back("second");
    co_yield SceneSlice{.progress = 0.5f, .worldComplete = true};
    // Comes after both yields, so the first two objects are already in the scene when it throws.
    if (failInTheLast) throw std::runtime_error("the last slice broke");
    scene.CreateObject("third");
    made->push_back("third");
}

// Hears which staged scenes had their world announced, and what they held then.
struct WorldListener : EngineSystem {
    std::vector<std::string> heard;
    void OnStagedWorldComplete(Scene& staged) override {
        heard.push_back(staged.Name() + " (" + std::to_string(staged.Objects().size()) + " objects)");
    }
};

class SlicedLoadTest : public EngineFixture {
protected:
    explicit SlicedLoadTest(bool failInTheLast = false) {
        listener = &engine->AddSystem<WorldListener>();
        SceneRegistry registry;
        registry.Add("MainMenu", [](Scene& scene) { scene.CreateObject("menu"); });
        // The lambda is no coroutine itself. It counts the build and returns the one BuildInSlices
        // makes, which gets what it needs as parameters and so does not depend on the lambda's
        // captures.
        registry.AddSliced("Gameplay", [this, failInTheLast](Scene& scene) {
            ++builds;
            return BuildInSlices(scene, &made, failInTheLast);
        });
        loader = &engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        loader->LoadSceneNow("MainMenu");
    }

    std::vector<std::string> made;
    int builds = 0;
    WorldListener* listener = nullptr;
    SceneLoader* loader = nullptr;
};

TEST_F(SlicedLoadTest, ABackgroundLoadBuildsOneSliceAFrameAndSwitchesInTheFrameAfterTheLast) {
    auto op = loader->LoadSceneAsync("Gameplay");
    ASSERT_NE(op, nullptr);
    // Slices fill the first nine tenths: 0.25 * 0.9 = 0.225 and 0.5 * 0.9 = 0.45. The third frame
    // runs the build to its end and gives 0.9; the rest comes with the switch. The world is
    // announced in the second frame, so heard goes from 0 to 1 there and stays.
    const struct {
        float progress;
        std::size_t made;
        std::size_t heard;
    } frames[] = {{0.225f, 1, 0}, {0.45f, 2, 1}, {0.9f, 3, 1}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.progress);
        Frames(1);
        EXPECT_NEAR(op->Progress(), frame.progress, 1e-6f);
        EXPECT_EQ(made.size(), frame.made);
        EXPECT_EQ(listener->heard.size(), frame.heard);
        EXPECT_FALSE(op->IsDone());
        EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
        EXPECT_EQ(GameObject::Find("first"), nullptr) << "the staged scene is not loaded yet";
    }
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_NE(GameObject::Find("third"), nullptr);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Gameplay (2 objects)"}) << "once, when the world was complete";
    EXPECT_EQ(builds, 1);
}

TEST_F(SlicedLoadTest, ALoadAtOnceBuildsEverySliceInARowWithoutAnnouncingAWorld) {
    loader->LoadSceneNow("Gameplay");
    EXPECT_EQ(made, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_TRUE(listener->heard.empty());
    loader->LoadScene("Gameplay");
    Frames(1);
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(builds, 2);
}

TEST_F(SlicedLoadTest, ADirectLoadDropsASlicedLoadHalfWayAndItsStagedScene) {
    const std::function<void(SceneLoader&)> directLoads[] = {
        [](SceneLoader& l) { l.LoadScene("MainMenu"); },  // at the end of the frame
        [](SceneLoader& l) { l.LoadSceneNow("MainMenu"); },
    };
    for (const auto& load : directLoads) {
        made.clear();
        auto op = loader->LoadSceneAsync("Gameplay");
        // One frame builds only the first slice, so the direct load meets a build suspended at its
        // first co_yield.
        Frames(1);
        load(*loader);
        Frames(1);
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
        // Left alone, the build would need three more frames: two for its remaining slices and one
        // to switch in.
        Frames(3);
        EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu") << "the half-built scene never switches in";
        EXPECT_EQ(made, std::vector<std::string>{"first"}) << "the dropped build is never resumed";
        EXPECT_EQ(GameObject::Find("first"), nullptr);
        EXPECT_EQ(engine->ObjectCount(), 1u) << "only the menu's object is left";
    }
}

// Works ahead for three frames from the announcement of a staged world, as a bake on a worker would.
struct AheadWorker : EngineSystem {
    const Scene* staged = nullptr;
    int framesLeft = 0;
    void OnStagedWorldComplete(Scene& scene) override {
        staged = &scene;
        framesLeft = 3;
    }
    void OnInput() override { framesLeft = std::max(0, framesLeft - 1); }
    bool WorkingAheadFor(const Scene& scene) const override { return &scene == staged && framesLeft > 0; }
};

TEST(WorkAheadLoadTest, AWindowedGameKeepsItsLoadingScreenUpUntilTheWorkAheadIsDone) {
    Log::SetEcho(false);
    // Frame two announces the world and sets the worker's count to 3, so the windowed engine stays
    // at 0.45 through frames three and four and builds the last slice in frame five. The headless
    // one does not wait and builds it in frame three.
    const struct {
        bool headless;
        std::vector<float> progress;  // after each frame, until the scene is switched in
    } engines[] = {
        {false, {0.225f, 0.45f, 0.45f, 0.45f, 0.9f, 1.0f}},
        {true, {0.225f, 0.45f, 0.9f, 1.0f}},  // frame for frame the same, whatever the worker's speed
    };
    for (const auto& config : engines) {
        SCOPED_TRACE(config.headless ? "headless" : "windowed");
        Engine engine(EngineConfig{.headless = config.headless});
        engine.AddSystem<AheadWorker>();
        SceneRegistry registry;
        registry.Add("MainMenu", [](Scene& scene) { scene.CreateObject("menu"); });
        std::vector<std::string> made;
        registry.AddSliced("Gameplay", [&made](Scene& scene) { return BuildInSlices(scene, &made, false); });
        auto& loader = engine.AddSystem<SceneLoader>(engine, std::move(registry));
        loader.LoadSceneNow("MainMenu");
        auto op = loader.LoadSceneAsync("Gameplay");
        std::vector<float> progress;
        // The limit of 10 frames makes a load that never switches in fail on the size check below
        // instead of looping for good.
        for (int frame = 0; frame < 10 && engine.ActiveScene().Name() != "Gameplay"; ++frame) {
            engine.Step();
            progress.push_back(op->Progress());
        }
        ASSERT_EQ(progress.size(), config.progress.size()) << ::testing::PrintToString(progress);
        for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], config.progress[i], 1e-6f) << i;
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(made.size(), 3u);
    }
    Log::SetEcho(true);
}

class FailingSlicedLoadTest : public SlicedLoadTest {
protected:
    // The flag has to go through the constructor, because the base registers the scene and
    // captures the flag there.
    FailingSlicedLoadTest() : SlicedLoadTest(true) {}
};

TEST_F(FailingSlicedLoadTest, ASliceThatThrowsIsLoggedAndWhatWasBuiltStillLoads) {
    auto op = loader->LoadSceneAsync("Gameplay");
    // The third frame throws, yet progress still reaches 0.9: the failed build counts as finished,
    // and the scene switches in with the objects it has.
    Frames(3);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Building scene 'Gameplay' failed: the last slice broke"));
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_NE(GameObject::Find("second"), nullptr);
    EXPECT_EQ(GameObject::Find("third"), nullptr);
}

}  // namespace
}  // namespace hh::test
