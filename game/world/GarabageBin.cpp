/*
 * Reacts to objects entering the bin's volume: one that is tagged and named as the level's first
 * objective turns the arrow off, and the object itself is left as it is.
 */
#include "game/world/GarabageBin.h"

#include <string>

#include "game/core/GamePlayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace hh {
namespace {

// The name of the first objective of the level being played, or nothing.
const std::string* FirstObjectiveName() {
    if (!GamePlayManager::instance) return nullptr;
    const LevelSetting* level = GamePlayManager::instance->CurrentSetting();
    if (!level || level->Objects.empty() || !level->Objects.front()) return nullptr;
    // Points into the level's own object, so it is for immediate use and not for keeping.
    return &level->Objects.front()->name;
}

}  // namespace

void GarabageBin::OnTriggerEnter(Collider& other) {
    const GameObject& dropped = other.gameObject();
    if (dropped.tag.find("Interactable") == std::string::npos) return;
    Debug::Log("adasdadas");
    const std::string* first = FirstObjectiveName();
    // The name need only be contained, so "Doll (1)" matches an objective named "Doll". An empty
    // objective name is refused because find would match it in every name.
    if (!first || first->empty() || dropped.name.find(*first) == std::string::npos) return;
    if (Arrow) Arrow->SetActive(false);
    Debug::Log("complete trigger");
}

}  // namespace hh
