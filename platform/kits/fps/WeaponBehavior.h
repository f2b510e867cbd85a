#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace hh {

class PlayerInput;
class PlayerWeapons;

// One of the player's weapons, a child of the weapon holder: fires hitscan shots from the view
// along its forward axis while the fire input is held (or once per press when semiAuto), at most
// one per fireRate seconds, kicks the view with recoil, and hurts the DamageReceiver the shot hits.
//
// A shot that hits an object on layer 13 (the second kind of zombie) carrying a damage receiver
// logs "shoot", hands the receiver's object to onZombieShot (the game drops the zombie there) and,
// five seconds later, raises onCompleted. It does so once per target.
//
// shootStartTime is when the current run of shots began: a shot later than fireRate plus a short
// pause after the one before starts a new run. NPCs hear a run for a while after it starts,
// unless the weapon fires silent shots.
class WeaponBehavior : public Component {
public:
    static constexpr int kZombieLayer = 13;
    static constexpr float kCompleteDelay = 5.0f;

    bool haveWeapon = false;  // owned
    bool silentShots = false;
    bool semiAuto = false;
    float damage = 25.0f;
    float range = 100.0f;
    float fireRate = 0.15f;  // seconds between shots
    float recoil = 1.0f;     // degrees the view kicks up per shot
    float horizontalRecoil = 0.25f;
    int hitMask = LayerMask::kEverything;

    float shootStartTime = -16.0f;
    float lastShotTime = -16.0f;

    EventHook<GameObject&> onZombieShot;
    EventHook<> onCompleted;

    WeaponBehavior();

    void Start() override;
    void Update() override;

    // One shot now, whatever the fire input and the rate say.
    void Fire();

private:
    bool CanFire() const;
    void Completed();

    Ref<PlayerWeapons> weapons_;
    Ref<PlayerInput> input_;
};

}  // namespace hh
