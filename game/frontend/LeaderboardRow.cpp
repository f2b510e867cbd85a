/*
 * Builds the row's text from the stored settings at each refresh and caches nothing.
 */
#include "game/frontend/LeaderboardRow.h"

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "platform/settings/Settings.h"

namespace hh {

void LeaderboardRow::Refresh() {
    if (row) row->text = Standing();
}

std::string LeaderboardRow::Standing() {
    const std::string name = Settings::GetString(SettingsKeys::SetPlayerName) == "yes"
                                 ? Settings::GetString(SettingsKeys::PlayerName)
                                 : std::string("PLAYER");
    // With no level stored the setting reads 0 and shows as night 1; a value above kLevelCount
    // shows as kLevelCount.
    const int night = std::clamp(Settings::GetInt(SettingsKeys::UnlockLevel, 0), 1, GameManager::kLevelCount);
    return "1      " + name + "      " + std::to_string(night);
}

}  // namespace hh
