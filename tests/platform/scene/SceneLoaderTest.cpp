/*
 * Covers scene loading by name, by build index and asynchronously, against a registry of five
 * scenes whose builders count their runs and create one marked root object. The fixture starts
 * every test in MainMenu. Loads are then requested from outside a frame or from a component's
 * Update, and frames are run to see when the switch takes place.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"

namespace hh::test {
namespace {

struct Marker : Component {};

// Asks for a load in its Update, then checks the old scene is still there for the rest of the frame.
// It goes with the old scene, so it reports through a flag that outlives it.
struct Switcher : Component {
    std::string target;
    // Must be set before target, because Update writes through it without a check as soon as
    // target is not empty.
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
            // Captures name by value, as the loop variable is gone by the time the builder runs.
            registry.Add(name, [this, name](Scene& scene) {
                ++builds[name];
                scene.CreateObject(std::string(name) + " root").AddComponent<Marker>();
            });
        }
        loader = &engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        // Loads at once, without waiting for a frame, so tests begin with an active scene.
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
    DontDestroyOnLoad(keeper);
    bool stayed = false;
    auto& switcher = engine->CreateObject("switcher").AddComponent<Switcher>();
    switcher.target = "Gameplay";
    switcher.stayed = &stayed;
    Frames(1);
    // The flag starts false, so this also proves that Update ran.
    EXPECT_TRUE(stayed);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_EQ(engine->ActiveScene().BuildIndex(), 2);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("switcher"), nullptr);
    EXPECT_NE(GameObject::Find("Gameplay root"), nullptr);
}

TEST_F(SceneLoaderTest, UnknownSceneIsAnErrorNamingItAndTheCurrentSceneStays) {
    EXPECT_FALSE(loader->LoadScene("Basement"));
    // Five scenes take indices 0 to 4, so 7 lies past the end and -1 below it.
    EXPECT_FALSE(loader->LoadScene(7));
    EXPECT_EQ(loader->LoadSceneAsync(-1), nullptr);
    // An async load needs two frames to finish, so a wrongly accepted request would show by now.
    Frames(2);
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Basement'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressThenSwitchesIn) {
    auto op = loader->LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    Frames(1);
    // The first frame stops at 0.9 with the new scene staged; the second one switches it in and
    // brings the progress to 1.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
    // The one marker found is on the MainMenu root; a second would mean that staged objects are
    // already visible to searches.
    EXPECT_EQ(engine->FindObjectsOfType<Marker>().size(), 1u) << "the staged scene is not loaded yet";
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    // The staged scene is the one that becomes active, not a second build of it.
    EXPECT_EQ(builds["Gameplay"], 1);
}

}  // namespace
}  // namespace hh::test
