/*
 * Handles a press on the open button in two steps: ItemPressed opens the doors and schedules
 * LeveComplete by its exposed name, and that raises the completion after the level's delay.
 */
#include "game/core/ObjectGrabed.h"

#include "game/core/LevelRules.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "platform/core/Log.h"

namespace hh {

ObjectGrabed::ObjectGrabed() {
    ExposeMethod("ItemPressed", [this] { ItemPressed(); });
    ExposeMethod("LeveComplete", [this] { LeveComplete(); });
}

void ObjectGrabed::ItemPressed() {
    const LevelRules& rules = CurrentLevelRules();
    const bool armed = rules.opensWithButton && PlayerManager::instance && PlayerManager::instance->grabed;
    // DecideCompletion stands last so that a press that is unarmed or repeated never reaches it.
    if (armed && !pressed_ && UiManager::DecideCompletion()) {
        pressed_ = true;
        if (OpenRespectiveDoor::Instance) OpenRespectiveDoor::Instance->opendoors();
        Debug::Log("LEVEL UP");
        Invoke("LeveComplete", rules.openButtonDelay);
    }
    // The completion scheduled above still fires: delayed calls keep running on inactive objects.
    gameObject().SetActive(false);
}

void ObjectGrabed::LeveComplete() { UiManager::RaiseLevelCompleted(); }

}  // namespace hh
