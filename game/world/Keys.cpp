/*
 * Unlocks doors when the player touches the key, by clearing doorState in the registry's own
 * records, which DoorTrigger and DoorPassage then read.
 */
#include "game/world/Keys.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/Collider.h"

namespace hh {

void Keys::Start() {
    const Collider* own = GetComponent<Collider>();
    if (!own || !own->isTrigger) Debug::Log("Pickupable item should have trigger collider!");
}

void Keys::OnTriggerEnter(Collider& other) {
    if (!HouseRegistry::IsPlayer(other)) return;
    HouseRegistry* house = HouseRegistry::Find();
    if (!house) return;
    for (DoorStateChecker& record : house->doorList) {
        // Both the key object and the door type must agree. The loop runs on after a match, so
        // every matching record is unlocked.
        if (record.doorKey.Get() != &gameObject() || record.doorType != doorKeyType) continue;
        record.doorState = false;
        Debug::Log(std::string(DoorTypeName(record.doorType)) + " unlocked: " + (!record.doorState ? "True" : "False"));
        Destroy(gameObject());
    }
}

}  // namespace hh
