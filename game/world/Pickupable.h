#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/HouseRegistry.h"

namespace hh {

// Marks a prop the player can pick up and carry with the house kit's carry interaction (it adds
// the kit's Carriable when the prop has none). `warmUp` holds for the prop's first 2 s.
class Pickupable : public Component {
public:
    void Awake() override;
    void Start() override;

    bool WarmingUp() const { return warmUp; }

private:
    Task WarmUp();

    Ref<HouseRegistry> bh;
    bool warmUp = false;
};

}  // namespace hh
