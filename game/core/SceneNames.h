#pragma once

namespace hh::SceneNames {

// The five scenes, in build order: the loading screen loads build index 2, which must be Gameplay.
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Gameplay = "Gameplay";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Shop = "Shop";

inline constexpr const char* InBuildOrder[] = {MainMenu, LevelSelection, Gameplay, Loading, Shop};
inline constexpr int GameplayBuildIndex = 2;

}  // namespace hh::SceneNames
