#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

class NpcRegistry;

// A trigger volume (a trigger collider on the same object) that sends the NPCs following the
// player to a point when the player walks in: each follower not yet sent by a move trigger
// (followed clear) is ordered there through the registry, running or walking, turns towards the
// point, and is marked followed so that no move trigger sends it again. With leadPlayer set the
// NPCs it sends lead the player from then on.
class MoveTrigger : public Component {
public:
    // Where the NPCs go; the trigger's own position when unset.
    Ref<Transform> movePosition;
    bool runToPosition = true;
    bool leadPlayer = false;
    float rotationSpeed = 10.0f;
    float turnTimer = 2.0f;
    // The registry of the object named "NPC Manager" when unset.
    Ref<NpcRegistry> registry;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
