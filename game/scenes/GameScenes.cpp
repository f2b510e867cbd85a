/*
 * Ties each scene name to its builder and supplies the game state and clip registry objects that
 * scenes share.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/HouseBuilder.h"

#include <memory>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "platform/core/Engine.h"

namespace hh {

SceneRegistry BuildSceneRegistry() {
    // BuildGameplay looks its house up by name, so the houses are registered before a scene can be
    // built.
    RegisterHouses();
    SceneRegistry registry;
    registry.Add(SceneNames::MainMenu, BuildMainMenu);
    registry.Add(SceneNames::LevelSelection, BuildLevelSelection);
    // BuildGameplay is a coroutine that yields slices; the other builders finish in one call.
    registry.AddSliced(SceneNames::Gameplay, BuildGameplay);
    registry.Add(SceneNames::Loading, BuildLoading);
    registry.Add(SceneNames::Shop, BuildShop);
    return registry;
}

void PlaceGameManager(Scene& scene) {
    auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    manager.GData = std::make_shared<GameData>();
}

void PlaceClipRegistry(Scene& scene) {
    scene.CreateObject("AudioClipsSource").AddComponent<AudioClipsSource>().AssignAllClips();
}

}  // namespace hh
