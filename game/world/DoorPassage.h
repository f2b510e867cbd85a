#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMeshGate.h"

namespace hh {

// Keeps a lockable door's doorway on the navmesh in step with the door: open to the NPCs' walks
// while the door stands open (its "openDoor" set and its leaf swung out of the way), shut to them
// while it is shut or swinging, so they never walk through the leaf; only the player opens a door.
// A shut unlocked door still lets routes through for whoever asks the navmesh rather than walks
// its crowd (the player's way to it); a locked door lets nothing through.
class DoorPassage : public Component {
public:
    // The leaf has swung this far from shut before agents may pass; a door opens to 95 degrees.
    static constexpr float kPassableSwing = 75.0f;

    DoorType door = DoorType::Main;
    Ref<NavMeshGate> gate;
    // The door's "openDoor" machine on the object that turns about the hinge; without one the
    // doorway has no leaf and is open once unlocked.
    Ref<Animator> swing;

    void Start() override;
    void Update() override;

private:
    void Refresh();
    bool StandsOpen() const;

    Ref<HouseRegistry> house_;
    glm::quat shut_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hh
