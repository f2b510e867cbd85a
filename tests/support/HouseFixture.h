#pragma once

#include <memory>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/core/UiManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HouseBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace hh::test {

// The real Gameplay scene with the game's own level data, laid out in the hollow house, and the
// services the app runs it with, navigation included.
class HouseFixture : public GameFixture {
protected:
    // A windowed engine (`config.headless` false) runs as the game does in a window, without one.
    explicit HouseFixture(EngineConfig config = {}) {
        if (!config.headless) {
            engine.reset();
            engine = std::make_unique<Engine>(config);
        }
        RegisterHouses();
        input = &engine->AddSystem<InputSystem>();
        engine->AddSystem<UiSystem>();
        engine->AddSystem<PhysicsWorld>();
        navigation = &engine->AddSystem<NavMeshSystem>();
        loader = &engine->AddSystem<SceneLoader>(*engine, BuildSceneRegistry());
        GameplayOptions().levelDataAsset = "data/levels.json";
        GameObject& state = engine->CreateObject("GameManager");
        state.AddComponent<GameManager>().GData = std::make_shared<GameData>();
    }

    void LoadLevel(int level) {
        GameManager::Instance->SelectedLevel = level;
        loader->LoadSceneNow("Gameplay");
        Frames(1);
    }

    bool Shown(const Ref<GameObject>& screen) const { return screen && screen->ActiveInHierarchy(); }
    bool CompleteShown() const { return UiManager::Instance && Shown(UiManager::Instance->LevelCompleteScreen); }
    bool FailedShown() const { return UiManager::Instance && Shown(UiManager::Instance->LevelFailedScreen); }
    const LevelSetting& Setting() const { return *GamePlayManager::instance->CurrentSetting(); }

    InputSystem* input = nullptr;
    NavMeshSystem* navigation = nullptr;
    SceneLoader* loader = nullptr;
};

}  // namespace hh::test
