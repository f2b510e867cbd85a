/*
 * The level start, a trigger entry and calls from outside all lead to opendoors, with mainDoor
 * deciding which of the first two applies. It matches Doors to DoorOpenPositions by index, starts
 * a turn for each pair and plays one sound for the whole set.
 */
#include "game/core/OpenRespectiveDoor.h"

#include <algorithm>

#include "game/audio/Sounds.h"
#include "game/core/LevelRules.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace hh {

OpenRespectiveDoor::OpenRespectiveDoor() { ExposeMethod("opendoors", [this] { opendoors(); }); }

void OpenRespectiveDoor::Awake() { Instance = this; }

void OpenRespectiveDoor::Start() {
    if (CurrentLevelRules().mainDoorOpenAtStart && mainDoor) opendoors();
}

void OpenRespectiveDoor::OnTriggerEnter(Collider& /*other*/) {
    if (!mainDoor) opendoors();
}

void OpenRespectiveDoor::opendoors() {
    Debug::Log("door open");
    if (Doors.size() != DoorOpenPositions.size())
        Debug::LogWarning("OpenRespectiveDoor on '" + gameObject().name + "': " + std::to_string(Doors.size()) +
                          " doors but " + std::to_string(DoorOpenPositions.size()) +
                          " open rotations; only the paired ones open");
    // With 3 doors and 2 rotations pairs is 2, so the third door stays as it is.
    const std::size_t pairs = std::min(Doors.size(), DoorOpenPositions.size());
    for (std::size_t i = 0; i < pairs; ++i)
        if (Doors[i]) RotateTo(Doors[i]->transform, DoorOpenPositions[i], kOpenSeconds);
    PlayRegistryEffect(&AudioClipsSource::openDoor);
}

}  // namespace hh
