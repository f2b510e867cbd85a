#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Transform.h"

namespace hh {

struct DamageInfo;
class MouseLook;
class PlayerInput;
class PlayerMovement;
class PlayerWeapons;

// The player character's controller: health, the level's start position, the aim flag and the
// use action. It is also where the rest of the kit finds the player's rig: the view the crosshair
// looks from, the mouse-look, and the weapon holder with its weapons.
//
// The use action casts a ray along the view's forward axis, up to useDistance, through the player's
// own colliders, solid colliders only, and sorts what it hits:
//  - an object tagged "Usable" goes to onUsableUsed (the game counts it as grabbed), then to
//    onPickUp, the pick-up handling;
//  - a character (something with a DamageReceiver on it or above it) goes to onCommandNPC, with
//    the receiver's object: a friendly NPC that follows on use takes it as its follow/stay order;
//  - any other object with a Rigidbody goes to onPickUp.
//
// A hit from an enemy (ApplyDamage with the hit) lowers health and shows it: the view kicks up by
// hurtKick degrees and onHurtFlash reports the red flash's strength, 1 at the hit and fading to 0
// over hurtFlashTime, for the scene's overlay. The hit that empties health raises onDied, once.
class PlayerController : public Component {
public:
    static constexpr const char* kUsableTag = "Usable";

    // Where the crosshair looks from; the object's own transform when unset.
    Ref<Transform> view;
    Ref<MouseLook> look;
    // The weapon holder; its PlayerWeapons is taken at creation when `weapons` is unset.
    Ref<GameObject> weaponObj;
    Ref<PlayerWeapons> weapons;
    // One per level: the player starts at entry level - 1.
    std::vector<Ref<Transform>> spawnPoints;
    // The level being played, counted from 1; the scene sets it.
    int level = 1;
    // The player leaves the object it was built under when it starts, so nothing that moves that
    // object carries the player along.
    bool removePrefabRoot = true;
    float useDistance = 2.5f;
    float health = 100.0f;
    // Aiming down the sights: the zoom input held while alive and not sprinting.
    bool zoomed = false;

    EventHook<GameObject&> onUsableUsed;
    EventHook<GameObject&> onPickUp;
    EventHook<GameObject&> onCommandNPC;
    EventHook<> onDied;
    EventHook<const DamageInfo&> onHurt;
    EventHook<float> onHurtFlash;

    float hurtKick = 2.5f;
    float hurtFlashTime = 0.6f;
    float hurtFlash = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Use();
    void ApplyDamage(float amount);
    void ApplyDamage(const DamageInfo& hit);
    bool IsDead() const { return health <= 0.0f; }
    // Puts the player at the spawn point of `forLevel`; false (with a warning) when there is none.
    bool PlaceAtSpawnPoint(int forLevel);

private:
    void FadeHurtFlash();

    Ref<PlayerInput> input_;
    Ref<PlayerMovement> movement_;
};

}  // namespace hh
