#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class PlayerInput;

// On the weapon holder: the weapon trails the look a little, drifting against the way the view
// turns and settling back. It only works out the offsets (localSide, localRaise); the iron sights
// add them to the holder's place.
class WeaponSway : public Component {
public:
    // The look input; the first PlayerInput in the scene when unset.
    Ref<PlayerInput> input;
    float swayAmount = 0.002f;  // offset per unit of look input
    float maxSway = 0.03f;
    float swaySmooth = 6.0f;  // how fast the offsets follow, per second

    float localSide = 0.0f;
    float localRaise = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace hh
