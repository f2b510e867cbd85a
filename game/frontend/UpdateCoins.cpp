/*
 * Puts the saved score, or 0 if none is stored, on the coin label when the scene starts.
 */
#include "game/frontend/UpdateCoins.h"

#include <string>

#include "game/core/SettingsKeys.h"
#include "platform/settings/Settings.h"

namespace hh {

void UpdateCoins::Start() { ShowScore(); }

void UpdateCoins::ShowScore() {
    score = Settings::GetInt(SettingsKeys::Score, 0);
    if (coinText) coinText->text = std::to_string(score);
}

}  // namespace hh
