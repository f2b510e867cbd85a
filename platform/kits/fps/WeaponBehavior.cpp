/*
 * Update fires when the trigger, CanFire and the fire rate all agree, and Fire then casts a ray
 * from the player's view and damages the receiver it finds. Recoil and the shot times are applied
 * before the cast, so a miss counts as a shot too. A receiver's first hit through the zombie layer
 * also marks it, reports it and schedules the completion hook.
 */
#include "platform/kits/fps/WeaponBehavior.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/SelfIgnoringCasts.h"

namespace hh {
namespace {

// A gap this much longer than the fire rate ends a run of shots.
constexpr float kRunPause = 0.1f;

}  // namespace

WeaponBehavior::WeaponBehavior() { ExposeMethod("Completed", [this] { Completed(); }); }

void WeaponBehavior::Start() {
    weapons_ = gameObject().GetComponentInParent<PlayerWeapons>();
    if (weapons_ && weapons_->player) input_ = PlayerInput::On(weapons_->player->gameObject());
}

void WeaponBehavior::Update() {
    if (!input_) return;
    input_->Poll();
    // Semi-automatic weapons need a fresh press for each shot; the others keep firing while the
    // button is held.
    const bool trigger = semiAuto ? input_->firePress : input_->fireHold;
    if (trigger && CanFire() && Time::GameTime() >= lastShotTime + fireRate) Fire();
}

bool WeaponBehavior::CanFire() const {
    // A time scale of 0 means the game is paused, and clicks must not fire then.
    if (!haveWeapon || Time::TimeScale() <= 0.0f) return false;
    if (!weapons_) return true;
    if (weapons_->offhandThrowActive) return false;
    const PlayerController* player = weapons_->player.Get();
    return !player || !player->IsDead();
}

void WeaponBehavior::Fire() {
    const float now = Time::GameTime();
    // Compared before lastShotTime is overwritten. With a fire rate of 0.2, a shot 0.25 seconds
    // after the last continues the run, and one 0.35 seconds after starts a new one.
    if (now > lastShotTime + fireRate + kRunPause) shootStartTime = now;
    lastShotTime = now;

    PlayerController* player = weapons_ ? weapons_->player.Get() : nullptr;
    if (player && player->look) player->look->AddRecoil(recoil, Random::Range(-horizontalRecoil, horizontalRecoil));
    const Transform& from = player && player->view ? *player->view : transform();
    // The player's own colliders are passed through: from a third-person view the shot starts
    // behind the player.
    const Transform& shooter = player ? player->transform() : transform();
    RaycastHit hit;
    if (!RaycastPast(shooter, from.Position(), from.Forward(), hit, range, hitMask)) return;

    GameObject& struck = hit.gameObject();
    DamageReceiver* receiver = struck.GetComponentInParent<DamageReceiver>();
    if (!receiver) return;
    DamageInfo info;
    info.amount = damage;
    info.point = hit.point;
    info.direction = from.Forward();
    if (player) info.attacker = player->gameObject();
    info.fromPlayer = true;
    receiver->ApplyDamage(info);

    // Damage is dealt on each hit, but what follows happens once per receiver. The layer tested is
    // that of the object struck, which may be a child of the receiver's.
    if (struck.layer != kZombieLayer || receiver->shotDown) return;
    receiver->shotDown = true;
    Debug::Log("shoot");
    onZombieShot.Invoke(receiver->gameObject());
    Invoke("Completed", kCompleteDelay);
}

void WeaponBehavior::Completed() { onCompleted.Invoke(); }

}  // namespace hh
