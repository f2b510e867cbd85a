#include "game/world/DoorPassage.h"

namespace hh {

void DoorPassage::Start() {
    house_ = HouseRegistry::Find();
    Refresh();
}

void DoorPassage::Update() { Refresh(); }

void DoorPassage::Refresh() {
    if (!gate) return;
    const DoorStateChecker* record = house_ ? house_->Record(door) : nullptr;
    gate->SetOpen(record && !record->doorState);
}

}  // namespace hh
