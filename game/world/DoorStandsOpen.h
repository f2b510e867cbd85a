#pragma once

#include "platform/core/Component.h"
#include "platform/kits/house/DoorType.h"

namespace hh {

// A level's door that stands open as the level starts: before the first frame its "openDoor" is
// set, so it swings open and lets the NPCs' walks through until the player has been through it and
// left it (it then shuts 10 s later, as every door does). A locked door stays shut, with a warning.
class DoorStandsOpen : public Component {
public:
    DoorType door = DoorType::Main;

    void Start() override;
};

}  // namespace hh
