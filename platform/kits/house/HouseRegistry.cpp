/*
 * Copies the doors' starting settings into the shared door list and answers lock questions from
 * it. A query by object name goes through the door name table to a type and then to that type's
 * record; a failure at either step logs an error and counts as locked.
 */
#include "platform/kits/house/HouseRegistry.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace hh {

void HouseRegistry::Awake() {
    // Emptied first, so that running this again rebuilds the nine records instead of adding nine
    // more.
    doorList.clear();
    doorList.reserve(kDoorTypeCount);
    for (int i = 0; i < kDoorTypeCount; ++i) {
        const DoorLock& lock = doorLocks[static_cast<std::size_t>(i)];
        doorList.emplace_back(static_cast<DoorType>(i), lock.locked, lock.key);
    }
}

HouseRegistry* HouseRegistry::Find() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<HouseRegistry>() : nullptr;
}

bool HouseRegistry::IsPlayer(const Collider& collider) { return collider.gameObject().CompareTag(kPlayerTag); }

bool HouseRegistry::IsDoorUnlocked(std::string_view doorObjectName) const {
    const std::optional<DoorType> type = DoorTypeFromObjectName(doorObjectName);
    if (!type) {
        Log::Error("House: no door of the house is named '" + std::string(doorObjectName) + "'; expected one of " +
                   DoorObjectNameList());
        return false;
    }
    const DoorStateChecker* record = Record(*type);
    if (!record) {
        Log::Error(std::string("House: the door list has no record for the door ") + DoorTypeName(*type) + " ('" +
                   DoorObjectName(*type) + "')");
        return false;
    }
    // A true doorState means locked, hence the negation.
    return !record->doorState;
}

bool HouseRegistry::IsDoorUnlocked(const GameObject& doorObject) const { return IsDoorUnlocked(doorObject.name); }

// The pointer leads into doorList itself, so a change made through it is what IsDoorUnlocked reads
// next. It goes stale once the list is refilled or reallocated.
DoorStateChecker* HouseRegistry::Record(DoorType type) {
    for (DoorStateChecker& record : doorList)
        if (record.doorType == type) return &record;
    return nullptr;
}

const DoorStateChecker* HouseRegistry::Record(DoorType type) const {
    for (const DoorStateChecker& record : doorList)
        if (record.doorType == type) return &record;
    return nullptr;
}

}  // namespace hh
