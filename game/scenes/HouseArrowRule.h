#pragma once

#include "platform/core/Component.h"

namespace hh {

class GameObject;

// The direction arrow's rule for carried props, on the player beside its carry interaction:
// picking up the prop named like the level's first objective hides the player's direction arrow.
class HouseArrowRule : public Component {
public:
    // Called with each prop the player picks up. Without a level being played, or a player
    // manager with an arrow, it only logs.
    void OnPickedUp(const GameObject& picked);
};

}  // namespace hh
