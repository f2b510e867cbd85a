#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/HouseRegistry.h"

namespace hh {

// On a lockable door's trigger volume: the door swings open while the player stands inside and
// swings shut 10 s after the player has left, but only once its key has unlocked it. Anything
// entering the volume cancels a pending close; only the player opens or closes the door.
//
// The door is known by the name of the object below `animator` that carries the door's mesh (one
// of the house's nine door names). When the player steps in at an unlocked door that is shut, one of the house's
// door-opening clips plays at the volume; closing the garage door plays the garage sound.
class DoorTrigger : public Component {
public:
    static constexpr const char* kOpenDoorParameter = "openDoor";
    static constexpr float kCloseDelay = 10.0f;

    Ref<Animator> animator;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void ToggleAnimatorState(Collider& c, bool open);
    bool Unlocked() const;
    bool OwnDoor(const Collider& other) const;
    void PlayOpeningSound(Collider& other);
    Task DelayedDoorClose(float secs);

    Ref<HouseRegistry> bh;
};

}  // namespace hh
