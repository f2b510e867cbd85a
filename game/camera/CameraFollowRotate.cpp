/*
 * Moves the object first and turns it second, because LookAt aims from wherever the object stands
 * when it is called.
 */
#include "game/camera/CameraFollowRotate.h"

#include "platform/core/Log.h"

namespace hh {

void CameraFollowRotate::Refresh() {
    if (!target) {
        Debug::LogWarning("Missing target ref ! (" + DisplayName() + ")");
        return;
    }
    const glm::vec3 position = offsetPositionSpace == Space::Self ? target->TransformPoint(offsetPosition)
                                                                  : target->Position() + offsetPosition;
    transform().SetPosition(position);
    if (lookAt) {
        transform().LookAt(target->Position());
    } else {
        // The target's whole rotation is copied, so its roll carries over too.
        transform().SetRotation(target->Rotation());
    }
}

}  // namespace hh
