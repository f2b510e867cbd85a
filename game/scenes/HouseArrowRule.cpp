/*
 * Matches the picked prop by name against the first object of the current level setting and, on a
 * match, switches the player's arrow off, logging along the way.
 */
#include "game/scenes/HouseArrowRule.h"

#include <string>

#include "game/core/LevelQueries.h"
#include "game/core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hh {

void HouseArrowRule::OnPickedUp(const GameObject& picked) {
    Debug::Log("object name = " + picked.name);
    const LevelSetting* setting = CurrentLevelSetting();
    const GameObject* first = setting && !setting->Objects.empty() ? setting->Objects.front().Get() : nullptr;
    Debug::Log("object to grab = " + (first ? first->name : std::string()));
    // Names are compared rather than objects, so another prop of the same name also counts.
    if (!first || first->name != picked.name) return;
    Debug::Log("hide arrow");
    if (PlayerManager::instance && PlayerManager::instance->directionalArrow)
        PlayerManager::instance->directionalArrow->SetActive(false);
}

}  // namespace hh
