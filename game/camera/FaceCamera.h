#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

// A billboard: every frame its object turns to look at `target`.
class FaceCamera : public Component {
public:
    Ref<Transform> target;

    void Update() override {
        if (target) transform().LookAt(target->Position());
    }
};

}  // namespace hh
