/*
 * Switches between the game's registered scenes through the real SceneLoader. One case checks that
 * a single GameManager lives through every change; the other relies on just that, choosing a level
 * in the menu and finding it started in Gameplay.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioClipsSource.h"
#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/scene/SceneLoader.h"
#include "support/GameFixture.h"

namespace hh::test {
namespace {

class GameScenesTest : public GameFixture {
protected:
    GameScenesTest() { loader = &engine->AddSystem<SceneLoader>(*engine, BuildSceneRegistry()); }
    SceneLoader* loader = nullptr;
};

TEST_F(GameScenesTest, EverySceneLoadsWithItsRegistryAndOneGameManager) {
    GameManager* first = nullptr;
    // The loading screen moves on into Gameplay by itself, so it is left out here.
    for (const char* name : {"MainMenu", "LevelSelection", "Gameplay", "Shop", "MainMenu"}) {
        ASSERT_TRUE(loader->LoadSceneNow(name));
        Frames(2);
        EXPECT_EQ(engine->ActiveScene().Name(), name);
        EXPECT_TRUE(AudioClipsSource::Instance) << name;
        EXPECT_EQ(engine->FindObjectsOfType<GameManager>().size(), 1u) << name;
        // Remembered from the first scene, so every later one is compared with the same object.
        if (!first) first = GameManager::Instance.Get();
        EXPECT_EQ(GameManager::Instance.Get(), first);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(GameScenesTest, GameplayStartsTheSelectedLevel) {
    loader->LoadSceneNow("MainMenu");
    GameManager::Instance->SelectedLevel = 4;
    loader->LoadSceneNow("Gameplay");
    Frames(1);
    const GamePlayManager* director = GamePlayManager::instance.Get();
    ASSERT_NE(director, nullptr);
    ASSERT_EQ(director->MyLevelSetting.size(), 10u);
    // SelectedLevel counts from 1 and lvlnumber from 0, so level 4 is entry 3 of the settings.
    EXPECT_EQ(director->lvlnumber, 3);
    for (const Ref<GameObject>& objective : director->MyLevelSetting[3].Objects) {
        EXPECT_TRUE(objective->ActiveInHierarchy());
        EXPECT_EQ(objective->tag, "Usable");
    }
    // Entry 2 belongs to level 3, whose objectives have to stay hidden.
    EXPECT_FALSE(director->MyLevelSetting[2].Objects[0]->ActiveSelf());
    EXPECT_TRUE(director->Arrow->ActiveSelf());
}

}  // namespace
}  // namespace hh::test
