/*
 * Sets the doorway's navmesh gate each frame from two sources: the registry's record for the door,
 * then the leaf's parameter and its measured swing.
 */
#include "game/world/DoorPassage.h"

#include "game/world/DoorLeaf.h"
#include "game/world/DoorTrigger.h"
#include "platform/core/Transform.h"

namespace hh {

void DoorPassage::Start() {
    house_ = HouseRegistry::Find();
    if (swing) shut_ = swing->transform().LocalRotation();
    Refresh();
}

void DoorPassage::Update() { Refresh(); }

bool DoorPassage::StandsOpen() const {
    if (!swing) return true;
    if (!swing->GetBool(DoorTrigger::kOpenDoorParameter)) return false;
    // The parameter flips at once but the leaf takes time: at 40 degrees the door is set open yet
    // still counts as shut here.
    return SwingFromShut(shut_, swing->transform().LocalRotation()) >= kPassableSwing;
}

void DoorPassage::Refresh() {
    if (!gate) return;
    const DoorStateChecker* record = house_ ? house_->Record(door) : nullptr;
    // A true doorState means locked, and a door without a record is treated as locked too.
    if (!record || record->doorState) {
        gate->SetState(NavGateState::Closed);
    } else {
        gate->SetState(StandsOpen() ? NavGateState::Open : NavGateState::Shut);
    }
}

}  // namespace hh
