#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/DoorType.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/nav/NavMeshGate.h"

namespace hh {

// Keeps a lockable door's doorway on the navmesh in step with its lock: NPCs are routed through
// an unlocked door (they pass a closed one as the player would open it) and never through a
// locked one, which cannot open.
class DoorPassage : public Component {
public:
    DoorType door = DoorType::Main;
    Ref<NavMeshGate> gate;

    void Start() override;
    void Update() override;

private:
    void Refresh();

    Ref<HouseRegistry> house_;
};

}  // namespace hh
