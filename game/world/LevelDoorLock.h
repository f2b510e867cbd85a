#pragma once

#include "platform/core/Component.h"
#include "platform/kits/house/DoorType.h"

namespace hh {

// On a key that belongs to one level: when the level's objects come out (its creation step), the
// door list's record of `door` is locked and names this key object as the one that unlocks it.
class LevelDoorLock : public Component {
public:
    DoorType door = DoorType::Main;

    void Awake() override;
};

}  // namespace hh
