/*
 * Locks one door for a level by writing this key object into its registry record, the counterpart
 * of what Keys undoes.
 */
#include "game/world/LevelDoorLock.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/kits/house/HouseRegistry.h"

namespace hh {

void LevelDoorLock::Awake() {
    HouseRegistry* house = HouseRegistry::Find();
    DoorStateChecker* record = house ? house->Record(door) : nullptr;
    if (!record) {
        Debug::LogWarning(std::string("No door record to lock for the key of ") + DoorTypeName(door));
        return;
    }
    record->doorState = true;
    // Keys compares against this very object, so this component must sit on the key itself.
    record->doorKey = gameObject();
}

}  // namespace hh
