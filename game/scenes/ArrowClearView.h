#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hh {

// Keeps the direction arrow (a DirectionArrow on the same object) from standing over what the
// player looks at: while its target is near and in front of the view, the arrow's meshes (its own
// and its parts') are hidden, since the crosshair and the use prompt guide from there; they show
// again once the target is off to the side, behind or farther. Only the meshes are switched: the
// arrow's object keeps the active state the level's rules give it.
class ArrowClearView : public Component {
public:
    Ref<Transform> view;        // the player's camera
    float nearDistance = 2.5f;  // metres from the view
    float coneDegrees = 25.0f;  // half-angle about the view's forward axis

    void LateUpdate() override;
};

}  // namespace hh
