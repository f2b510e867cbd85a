#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace hh {

class AudioSource;
class Light;

// An NPC's weapon, on the NPC's own object. Fire starts one attack aimed at a point; while it
// runs, further calls are ignored.
//
// A shooting attack is a burst of shotsPerAttack hitscan shots, burstInterval apart. Each leaves
// the muzzle (the eye point of the NPC's brain, without one) towards the aim point,
// turned off it at random by up to `spread` degrees, and stops at the first solid collider within
// `range` that is not part of the NPC itself: a wall takes the shot. A damage receiver on or
// above what it hits takes `damage` with this NPC as the attacker; so does the player's
// controller. Every shot lights the muzzle flash for flashTime and plays attackSound, in 3D, on
// the attack's own audio source.
//
// A melee attack (the butcher's) waits meleeDelay for the swing, then strikes once along the same
// line with a sphere of meleeRadius, out to meleeRange, and plays attackSound; no flash.
//
// onImpact reports every hit, on whatever it struck (impact marks, sparks).
//
// holdFire, where set, is asked as an attack would start and as each shot or blow would land:
// true starts nothing and strikes nothing (the fight is over, whatever the NPC makes of it).
class NpcAttack : public Component {
public:
    enum class Kind { Shot, Melee };

    Kind kind = Kind::Shot;
    float damage = 10.0f;
    float range = 60.0f;
    float spread = 2.0f;  // degrees off the aim line, at most
    int shotsPerAttack = 1;
    float burstInterval = 0.12f;
    float meleeRange = 1.8f;
    float meleeRadius = 0.3f;
    float meleeDelay = 0.25f;
    int hitMask = LayerMask::kEverything;
    Ref<Transform> muzzle;
    Ref<Light> muzzleFlash;
    float flashTime = 0.05f;
    AudioClipPtr attackSound;
    float attackVolume = 1.0f;
    float soundMaxDistance = 40.0f;

    EventHook<const RaycastHit&> onImpact;
    std::function<bool()> holdFire;

    void Awake() override;
    void OnDisable() override;

    // Starts one attack at `aimPoint`; false when one is still running.
    bool Fire(const glm::vec3& aimPoint);
    // Ends the running attack where it stands (its NPC died mid-burst).
    void Stop();
    bool Attacking() const { return attacking_; }
    AudioSource* Source() const { return source_.Get(); }

private:
    Task Shots(glm::vec3 aimPoint);
    Task Blow(glm::vec3 aimPoint);
    Task Flash();
    glm::vec3 Origin() const;
    void Shoot(const glm::vec3& aimPoint);
    void Strike(const RaycastHit& hit, const glm::vec3& direction);
    void PlaySound();
    bool Held() const;

    Ref<AudioSource> source_;
    bool attacking_ = false;
};

}  // namespace hh
