#pragma once

#include "platform/core/Component.h"
#include "platform/kits/house/DoorType.h"

namespace hh {

// On a key object with a trigger collider: when the player walks into it, it unlocks the door
// list's record that names both this key object and `doorKeyType`, logs "Room1 unlocked: True"
// (the door's name) and is removed. A key that matches no record does nothing and stays.
class Keys : public Component {
public:
    DoorType doorKeyType = DoorType::Main;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
