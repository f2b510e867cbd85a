/*
 * Derives the offset from total game time, so no running offset is kept.
 */
#include "game/camera/MoveLaser.h"

#include "platform/core/Time.h"

namespace hh {

void MoveLaser::Start() { rend = GetComponent<MeshRenderer>(); }

void MoveLaser::Update() {
    if (rend) rend->material.textureOffset = {Time::GameTime() * scrollSpeed, 0.0f};
}

}  // namespace hh
