#pragma once

#include <string>

namespace hh {

// The shared data asset. Only the player's name and its flag are written (by the main menu); the
// settings store, not this asset, is what persists.
struct GameData {
    int LevelCompleted = 0;
    int WeaponSelected = 0;
    int TotalScores = 0;
    int Coins = 0;
    int Gems = 0;
    std::string PlayerName;
    bool SetPlayerName = false;
};

}  // namespace hh
