/*
 * Turns a pointer press that the interface does not catch into a ray from the main camera, then
 * hands it to physics with maxDistance as its reach; without a main camera the press is dropped.
 */
#include "game/characters/WorldTaps.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace hh {

void WorldTaps::Update() {
    const ScreenPointer pointer = Screen::Pointer();
    if (!pointer.down) return;
    if (const UiSystem* ui = gameObject().engine().GetSystem<UiSystem>(); ui && ui->Raycast(pointer.position)) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const ScreenRay ray = camera->ScreenPointToRay(pointer.position, Screen::Size());
    Physics::Tap(ray.origin, ray.direction, maxDistance);
}

}  // namespace hh
