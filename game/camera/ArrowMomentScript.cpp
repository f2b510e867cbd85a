/*
 * Start fixes the height range; each Update then derives y from the game clock alone and keeps x
 * and z as found.
 */
#include "game/camera/ArrowMomentScript.h"

#include "platform/core/PingPong.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hh {

void ArrowMomentScript::Start() {
    min = transform().Position().y;
    max = min + 1.0f;
}

void ArrowMomentScript::Update() {
    const glm::vec3 at = transform().Position();
    transform().SetPosition({at.x, min + PingPong(2.0f * Time::GameTime(), max - min), at.z});
}

}  // namespace hh
