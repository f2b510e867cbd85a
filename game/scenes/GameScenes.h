#pragma once

#include "platform/scene/SceneBuild.h"
#include "platform/scene/SceneRegistry.h"

namespace hh {

class Scene;

// The five scenes in build order: 0 MainMenu, 1 LevelSelection, 2 Gameplay, 3 Loading, 4 Shop.
SceneRegistry BuildSceneRegistry();

void BuildMainMenu(Scene& scene);
void BuildLevelSelection(Scene& scene);
SceneBuild BuildGameplay(Scene& scene);  // in slices (platform/scene/SceneBuild.h)
void BuildLoading(Scene& scene);
void BuildShop(Scene& scene);

// What every scene holds: the game state object (the first one the game opens is kept) and the
// scene's clip registry with every clip assigned.
void PlaceGameManager(Scene& scene);
void PlaceClipRegistry(Scene& scene);

}  // namespace hh
