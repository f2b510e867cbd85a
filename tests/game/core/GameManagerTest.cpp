/*
 * Checks that one GameManager outlives scene changes, that a load request takes effect at the end
 * of the frame, and that the selected level is forced into range. Both registered scenes create
 * their own manager, so each load brings in a rival that has to give way to the first. The tests
 * reach the survivor through GameManager::Instance, which the constructor fills by loading
 * MainMenu at once.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "platform/scene/SceneLoader.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

// Two scenes that each place a GameManager, as every scene of the game does.
class GameManagerTest : public GameFixture {
protected:
    GameManagerTest() {
        SceneRegistry registry;
        for (const char* name : {"MainMenu", "Gameplay"})
            registry.Add(name, [](Scene& scene) { scene.CreateObject("GameManager").AddComponent<GameManager>(); });
        loader = &engine->AddSystem<SceneLoader>(*engine, std::move(registry));
        loader->LoadSceneNow("MainMenu");
    }
    SceneLoader* loader = nullptr;
};

TEST_F(GameManagerTest, FirstInstanceAndItsLevelSurviveEveryLoad) {
    GameManager* first = GameManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    first->SelectedLevel = 7;
    // This only requests the load, so the old scene is still active on the next line and a frame
    // must pass before the change shows.
    first->ChangeScene("Gameplay");
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu") << "the load happens at the end of the frame";
    Frames(1);
    EXPECT_EQ(engine->ActiveScene().Name(), "Gameplay");
    EXPECT_EQ(GameManager::Instance.Get(), first);
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 7);
    // The newcomer needs this further frame to be gone before the managers are counted.
    Frames(1);
    EXPECT_EQ(engine->FindObjectsOfType<GameManager>().size(), 1u) << "the newcomer removed its own object";

    first->ChangeScene("MainMenu");
    Frames(2);
    EXPECT_EQ(GameManager::Instance.Get(), first);
    // Living in the persistent scene is what keeps the first manager alive, even when the scene
    // that created it is loaded again.
    EXPECT_EQ(&first->gameObject().scene(), &engine->PersistentScene());
}

TEST_F(GameManagerTest, UnknownSceneKeepsTheCurrentOne) {
    GameManager::Instance->ChangeScene("Attic");
    Frames(1);
    EXPECT_EQ(engine->ActiveScene().Name(), "MainMenu");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Attic'"));
}

TEST_F(GameManagerTest, SelectedLevelIsClampedIntoTheLevelsWithAWarning) {
    struct Case {
        int selected;
        int expected;
        bool warns;
    };
    // 0 and -4 rise to 1 and 11 drops to 10, each with a warning. 1 and 10 are the edges of the
    // range and pass through silently.
    const Case cases[] = {{0, 1, true}, {-4, 1, true}, {1, 1, false}, {10, 10, false}, {11, 10, true}};
    for (const Case& c : cases) {
        // The search matches part of a message, so a leftover warning about level 11 would also
        // satisfy a search for "SelectedLevel 1".
        log.Clear();
        GameManager::Instance->SelectedLevel = c.selected;
        GameManager::Instance->ClampSelectedLevel(10);
        EXPECT_EQ(GameManager::Instance->SelectedLevel, c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "SelectedLevel " + std::to_string(c.selected)), c.warns);
    }
}

}  // namespace
}  // namespace hh::test
