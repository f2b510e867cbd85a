/*
 * Opens one door at level start by setting the same parameter that DoorTrigger sets, after
 * checking in the registry that the door is unlocked. It runs once and leaves a warning when it
 * cannot do its work.
 */
#include "game/world/DoorStandsOpen.h"

#include <string>

#include "game/world/DoorTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/house/HouseRegistry.h"

namespace hh {

void DoorStandsOpen::Start() {
    const std::string name = DoorTypeName(door);
    HouseRegistry* house = HouseRegistry::Find();
    const DoorStateChecker* record = house ? house->Record(door) : nullptr;
    if (!record || record->doorState) {
        Debug::LogWarning(name + " is locked and cannot stand open");
        return;
    }
    // The door's machine turns the leaf's parent about the hinge.
    GameObject* leaf = Engine::Current().FindObject(DoorObjectName(door));
    // Each step passes null on, so a missing leaf, parent or animator all end in the one warning
    // below.
    Transform* pivot = leaf ? leaf->transform.Parent() : nullptr;
    Animator* swing = pivot ? pivot->gameObject().GetComponent<Animator>() : nullptr;
    if (!swing) {
        Debug::LogWarning("No door " + std::string(DoorObjectName(door)) + " to stand open");
        return;
    }
    swing->SetBool(DoorTrigger::kOpenDoorParameter, true);
}

}  // namespace hh
