#pragma once

#include "game/core/GameManager.h"
#include "game/core/GamePlayManager.h"

namespace hh {

// The level being played: GameManager's SelectedLevel, or 1 when the scene runs without one.
inline int CurrentLevelNumber() { return GameManager::Instance ? GameManager::Instance->SelectedLevel : 1; }

// The setting of the level being played, or nullptr when there is no director or no such entry.
inline const LevelSetting* CurrentLevelSetting() {
    if (!GamePlayManager::instance) return nullptr;
    const auto& settings = GamePlayManager::instance->MyLevelSetting;
    const int index = CurrentLevelNumber() - 1;
    if (index < 0 || index >= static_cast<int>(settings.size())) return nullptr;
    return &settings[static_cast<std::size_t>(index)];
}

inline int CurrentObjectiveCount() {
    const LevelSetting* setting = CurrentLevelSetting();
    return setting ? static_cast<int>(setting->Objects.size()) : 0;
}

}  // namespace hh
