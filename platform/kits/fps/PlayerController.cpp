#include "platform/kits/fps/PlayerController.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hh {

void PlayerController::Update() {
    if (Input::GetButtonDown("Use") || Input::GetKeyDown(Key::E)) Use();
}

void PlayerController::Use() {
    const Transform& from = view ? *view : transform();
    RaycastHit hit;
    if (!Physics::Raycast(from.Position(), from.Forward(), hit, useDistance, LayerMask::kEverything,
                          QueryTriggers::Ignore))
        return;
    GameObject& used = hit.gameObject();
    if (used.CompareTag(kUsableTag)) onUsableUsed.Invoke(used);
}

void PlayerController::ApplyDamage(float amount) {
    if (IsDead()) return;
    health -= amount;
    if (IsDead()) {
        Debug::Log("player died");
        onDied.Invoke();
    }
}

}  // namespace hh
