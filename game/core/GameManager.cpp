/*
 * Keeps the object that holds the chosen level alive across scene loads, and can bring that level
 * into the range of the level data.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

namespace hh {

void GameManager::Awake() {
    if (!Instance)
        Instance = this;
    else
        Destroy(gameObject());
    DontDestroyOnLoad(gameObject());
}

void GameManager::ChangeScene(std::string_view SceneName) { SceneManager::LoadScene(SceneName); }

void GameManager::ClampSelectedLevel(int levelCount) {
    // With no levels the range would be 1 to 0, which std::clamp does not allow, so the selection
    // stays as it is. With 10 levels, 12 becomes 10 and 0 becomes 1.
    if (levelCount < 1) return;
    const int clamped = std::clamp(SelectedLevel, 1, levelCount);
    if (clamped == SelectedLevel) return;
    Debug::LogWarning("SelectedLevel " + std::to_string(SelectedLevel) + " is outside 1 to " +
                      std::to_string(levelCount) + "; playing level " + std::to_string(clamped));
    SelectedLevel = clamped;
}

}  // namespace hh
