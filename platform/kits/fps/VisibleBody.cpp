/*
 * Places this object at the player's position, raised by bodyHeight, in LateUpdate, and sets the
 * draw and shadow fields for third person.
 */
#include "platform/kits/fps/VisibleBody.h"

#include "platform/core/Engine.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"

namespace hh {

void VisibleBody::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void VisibleBody::LateUpdate() {
    if (!player) return;
    const Transform& body = player->transform();
    // Only the yaw is taken over, so the body stays upright even if the player's transform tilts.
    transform().SetPositionAndRotation(body.Position() + glm::vec3(0.0f, bodyHeight, 0.0f),
                                       EulerToQuat({0.0f, body.EulerAngles().y, 0.0f}));
    if (player->look && player->look->thirdPerson) {
        fpBodyEnabled = false;
        shadowBodyShadows = ShadowCasting::On;
        weaponShadows = ShadowCasting::On;
    }
}

}  // namespace hh
