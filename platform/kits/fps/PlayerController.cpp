/*
 * Holds the player's health and turns each frame's input into aiming and use. Update fades the
 * hurt flash, polls the input, then sets zoomed and runs Use. Damage with a hit shows its effects
 * first and then passes its amount to the plain overload, the one place here where health drops
 * and onDied is raised.
 */
#include "platform/kits/fps/PlayerController.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/SelfIgnoringCasts.h"
#include "platform/physics/Rigidbody.h"

namespace hh {

void PlayerController::Awake() {
    input_ = PlayerInput::On(gameObject());
    if (!weapons && weaponObj) weapons = weaponObj->GetComponentInChildren<PlayerWeapons>(true);
}

void PlayerController::Start() {
    movement_ = GetComponent<PlayerMovement>();
    if (removePrefabRoot && transform().Parent()) transform().SetParent(nullptr, true);
    if (!spawnPoints.empty()) PlaceAtSpawnPoint(level);
}

void PlayerController::Update() {
    FadeHurtFlash();
    input_->Poll();
    // Worked out afresh each frame, so a sprint or death ends the aim even while the button is
    // held.
    zoomed = input_->zoomHold && !IsDead() && !(movement_ && movement_->sprintActive);
    if (input_->usePress && !IsDead()) Use();
}

bool PlayerController::PlaceAtSpawnPoint(int forLevel) {
    const int index = forLevel - 1;
    // Level 1 maps to entry 0. Level 0, a level past the list and an empty entry all end in the
    // warning, with the player unmoved.
    if (index < 0 || index >= static_cast<int>(spawnPoints.size()) || !spawnPoints[static_cast<std::size_t>(index)]) {
        Debug::LogWarning("PlayerController: no spawn point for level " + std::to_string(forLevel) +
                          "; the player stays where the scene put it");
        return false;
    }
    const Transform& spawn = *spawnPoints[static_cast<std::size_t>(index)];
    transform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
    // The view must turn too: PlayerMovement sets the body's yaw from it and would otherwise undo
    // the spawn's rotation.
    if (look) look->SetView(spawn.EulerAngles().y, 0.0f);
    Debug::Log("selected position =" + std::to_string(index));
    return true;
}

void PlayerController::Use() {
    const Transform& from = view ? *view : transform();
    // Past the player's own colliders: from a third-person view the ray starts behind the player.
    RaycastHit hit;
    if (!RaycastPast(transform(), from.Position(), from.Forward(), hit, useDistance)) return;
    GameObject& used = hit.gameObject();
    if (used.CompareTag(kUsableTag)) {
        // A grab destroys the object only at the end of the frame, so the pick-up still gets it.
        onUsableUsed.Invoke(used);
        onPickUp.Invoke(used);
        return;
    }
    // Asked before the Rigidbody test, so a character that has one gets the command and is not
    // picked up.
    if (DamageReceiver* character = used.GetComponentInParent<DamageReceiver>()) {
        onCommandNPC.Invoke(character->gameObject());
        return;
    }
    if (hit.rigidbody()) onPickUp.Invoke(used);
}

void PlayerController::ApplyDamage(float amount) {
    if (IsDead()) return;
    health -= amount;
    // Dead players return above, so this holds only for the damage that takes health to 0 or
    // below, and onDied fires once for it.
    if (IsDead()) {
        Debug::Log("player died");
        onDied.Invoke();
    }
}

void PlayerController::ApplyDamage(const DamageInfo& hit) {
    if (IsDead()) return;
    // Listeners run before health drops: at 10 health and a hit of 25 they still read 10, and then
    // health goes to -15.
    onHurt.Invoke(hit);
    if (look) look->AddRecoil(hurtKick, Random::Range(-hurtKick, hurtKick) * 0.5f);
    hurtFlash = 1.0f;
    onHurtFlash.Invoke(hurtFlash);
    ApplyDamage(hit.amount);
}

void PlayerController::FadeHurtFlash() {
    if (hurtFlash <= 0.0f) return;
    // With a fade time of 0.6 s, a frame of 0.06 s takes off 0.1. A time of 0 or less clears the
    // flash at once instead of dividing by it. The last report is 0.
    hurtFlash = hurtFlashTime > 0.0f ? std::max(0.0f, hurtFlash - Time::DeltaTime() / hurtFlashTime) : 0.0f;
    onHurtFlash.Invoke(hurtFlash);
}

}  // namespace hh
