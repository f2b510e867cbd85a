#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/DoorType.h"

namespace hh {

// One door's lock in the house's door list. Keys change records in place; the kit reads them.
struct DoorStateChecker {
    DoorStateChecker(DoorType newDoor, bool newState, Ref<GameObject> newKey)
        : doorType(newDoor), doorState(newState), doorKey(std::move(newKey)) {}

    DoorType doorType;
    bool doorState;  // true while the door is locked
    Ref<GameObject> doorKey;  // the key object that unlocks it
};

}  // namespace hh
