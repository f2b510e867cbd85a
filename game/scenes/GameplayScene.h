#pragma once

#include <functional>
#include <string>

namespace hh {

class Scene;

// What the Gameplay builder reads: the level data asset, which names the house its levels are laid
// out in. Tests point it at the test house's data.
struct GameplaySceneOptions {
    std::string levelDataAsset = "data/levels.json";
};
GameplaySceneOptions& GameplayOptions();

// A house builder places the static house (rooms, walls, doors, lights) into the scene. "test" is
// the single room with a door opener of each kind that every completion rule can be played in.
using HouseBuilder = std::function<void(Scene&)>;
void RegisterHouse(const std::string& name, HouseBuilder builder);
const HouseBuilder* FindHouse(const std::string& name);

}  // namespace hh
