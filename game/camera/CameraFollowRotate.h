#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

// Keeps its object at an offset from `target`, after every update of the frame (so it sees the
// target where it ended up), looking at the target or turned the way the target is turned. In the
// self space the offset turns (and scales) with the target, so a camera behind a character stays
// behind it; in the world space it keeps to the world's axes. Without a target it warns every
// frame and stays where it is.
//
// `LookPoint` is kept for the scenes that set it, but facing it would be replaced in the same
// refresh by the facing of `lookAt`, so the refresh does not turn to it.
class CameraFollowRotate : public Component {
public:
    Ref<Transform> target;
    Ref<Transform> LookPoint;
    glm::vec3 offsetPosition{0.0f};
    glm::vec3 offsetRoation{0.0f};  // no step uses it
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;
    bool kid = false;  // no step uses it

    void Start() override {}
    void LateUpdate() override { Refresh(); }

    void Refresh();
};

}  // namespace hh
