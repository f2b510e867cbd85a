#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

class AudioSource;
class NpcAttack;
class NpcDamageReceiver;
class NpcRegistry;
class NpcSpawner;
class PlayerMovement;
class WaypointGroup;

// What the kit's NPC support expects of an NPC's brain: the game's brain derives from this class,
// keeps these fields up and answers the four calls below. The kit's parts read and write the
// fields directly, at any time between the brain's decision passes:
//  - the registry (NpcRegistry) reads factionNum, huntPlayer, heardPlayer, sneakRangeMod,
//    followPlayer, leadPlayer, the move-to lines and vocalFx, and writes the target fields;
//  - the damage receiver (NpcDamageReceiver) writes attackedTime on every hit and, when it
//    retargets, the target fields, playerAttacked and damaged; it reads ignoreFriendlyFire,
//    notifies spawnerComponent of a death and switches the brain off;
//  - the spawner (NpcSpawner) writes spawned, walkOnPatrol, waypointGroup and spawnerComponent,
//    then calls SpawnNPC;
//  - the move trigger (MoveTrigger) reads followPlayer, writes followed and leadPlayer, and calls
//    GoToPosition and RotateTowardsPoint.
// The brain finds the player (playerTransform, movementComponent) in its own set-up; the kit's
// parts take the player from there, so "the player" means the same transform everywhere. What the
// brain's perception reads of the player is public on the player's components: PlayerMovement's
// capsule (and its height), leanObj, leanAmt, leanCol, dropTime, sprintActive, crouched and prone;
// PlayerWeapons::CurrentWeaponBehavior() with its shootStartTime and silentShots.
//
// A brain that is switched off counts as dead: the registry never picks it as a target.
class NpcBrain : public Component {
public:
    // Factions: 1 sides with the player; 2 and 3 are hostile to the player and to each other.
    static constexpr int kPlayerFaction = 1;
    // Aim points on the player's body sit this far up its capsule.
    static constexpr float kPlayerAimHeight = 0.25f;

    // Set-up and spawning.
    bool spawned = false;  // placed by a spawner, which calls SpawnNPC itself
    bool walkOnPatrol = true;
    Ref<WaypointGroup> waypointGroup;
    Ref<NpcSpawner> spawnerComponent;
    Ref<NpcRegistry> registryComponent;
    Ref<NpcAttack> attackComponent;
    Ref<NpcDamageReceiver> damageComponent;

    // The player, as the brain found it.
    Ref<Transform> playerTransform;
    Ref<PlayerMovement> movementComponent;

    // Orders.
    bool huntPlayer = false;
    bool followPlayer = false;
    bool leadPlayer = false;
    bool followed = false;  // already sent somewhere by a move trigger
    Ref<AudioSource> vocalFx;
    AudioClipPtr moveToFx1;
    AudioClipPtr moveToFx2;

    // Factions and damage.
    int factionNum = kPlayerFaction;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = -16.0f;
    bool damaged = false;

    // Perception.
    float sneakRangeMod = 0.4f;
    float eyeHeight = 0.4f;
    bool heardPlayer = false;
    Ref<Transform> target;
    Ref<NpcBrain> TargetAIComponent;
    float targetEyeHeight = 0.0f;
    glm::vec3 lastVisibleTargetPosition{0.0f};

    // Starts the NPC's behaviour: after the spawner has placed it, or from the brain's own set-up.
    virtual void SpawnNPC() = 0;
    // An order to go to `position`, running when `runToPos`.
    virtual void GoToPosition(const glm::vec3& position, bool runToPos) = 0;
    // A timed turn towards `position`, not at a target.
    virtual void RotateTowardsPoint(const glm::vec3& position, float rotationSpeed, float turnTimer) = 0;
    // Called once when the NPC dies, after its tasks were stopped and before it is switched off:
    // the place to stop its agent and sounds.
    virtual void OnKilled() {}

    // Faction `faction` treats faction `other` as an enemy: 1 fights 2 and 3, 2 fights 1 and 3,
    // 3 fights every faction but its own.
    static bool Hostile(int faction, int other);

    bool TargetIsPlayer() const { return target && target == playerTransform; }
    // The player's capsule height, 0 when the player or its capsule is unknown.
    float PlayerCapsuleHeight() const;
    // After the player's body: the aim point a quarter up its capsule; no NPC target.
    void TargetPlayer();
    // After another NPC: its transform, aimed at its eyes.
    void TargetNpc(NpcBrain& other);
    // The point an NPC aims at when it is the target.
    glm::vec3 EyePoint() const;
};

}  // namespace hh
