#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

// On a bin's trigger volume: when the level's first objective is dropped in (an object tagged
// "Interactable" whose name holds that objective's name), the guiding arrow goes off.
class GarabageBin : public Component {
public:
    Ref<GameObject> Arrow;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
