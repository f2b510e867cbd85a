/*
 * Sets up an engine with input, UI, physics and scene loading, plus a GameManager object, on top
 * of the in-memory settings that GameFixture has installed by then. A test calls LoadLevel first,
 * then steps frames and looks at the scene's objects by name or at the current level's settings.
 */
#pragma once

#include <string>

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace hh::test {

// The real Gameplay scene with the services the app runs it with, at a chosen level.
class GameplayFixture : public GameFixture {
protected:
    GameplayFixture() {
        input = &engine->AddSystem<InputSystem>();
        engine->AddSystem<UiSystem>();
        engine->AddSystem<PhysicsWorld>();
        loader = &engine->AddSystem<SceneLoader>(*engine, BuildSceneRegistry());
        GameplayOptions().levelDataAsset = "data/testhouse.json";
        GameObject& state = engine->CreateObject("GameManager");
        state.AddComponent<GameManager>();
    }

    void LoadLevel(int level) {
        // The level is chosen before the scene loads, and one frame has run by the time the test
        // looks.
        GameManager::Instance->SelectedLevel = level;
        loader->LoadSceneNow("Gameplay");
        Frames(1);
    }

    // Returns the first match when names repeat, and null when there is none.
    GameObject* Find(const std::string& name) const {
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name) return object;
        return nullptr;
    }
    // False for a missing object as well as for an inactive one.
    bool IsShown(const std::string& name) const {
        const GameObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    // Dereferences the manager and its setting unchecked, so a level must be loaded.
    const LevelSetting& Setting() const { return *GamePlayManager::instance->CurrentSetting(); }

    InputSystem* input = nullptr;
    SceneLoader* loader = nullptr;
};

}  // namespace hh::test
