#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace hh {

// A door that opens when anything enters its volume, by enabling its doors' state machines (whose
// default state is the opening). The ice-cream shop's door opens only while CanOpenDoor is set,
// and plays the "openDoor" effect each time; other such doors open silently.
class OpenIceCreamDoor : public Component {
public:
    static inline Ref<OpenIceCreamDoor> instance;

    std::vector<Ref<Animator>> doorAnimation;
    Ref<Collider> doorCol;
    bool CanOpenDoor = false;
    bool isIceCreamDoor = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void opendoors();
    void EnableDoors();
};

}  // namespace hh
