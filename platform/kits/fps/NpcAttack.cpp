/*
 * Runs an NPC's attack as a task: Fire raises attacking_ and starts Shots or Blow, which lowers it
 * when finished. Both cast from Origin towards the aim point fixed at the start and pass what they
 * hit to Strike, which deals the damage. Stop and OnDisable also lower the flag, so an interrupted
 * attack does not block the next.
 */
#include "platform/kits/fps/NpcAttack.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/SelfIgnoringCasts.h"
#include "platform/render/Light.h"

namespace hh {
namespace {

constexpr float kMinimumAimDistance = 1e-4f;

// `direction` turned off its line at random, by up to `degrees`.
glm::vec3 Spread(const glm::vec3& direction, float degrees) {
    if (degrees <= 0.0f) return direction;
    // A direction close to vertical is almost parallel to the Y axis and their cross product
    // nearly vanishes, so X takes over there.
    const glm::vec3 helper = std::abs(direction.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(helper, direction));
    const glm::vec3 up = glm::cross(direction, side);
    // The tangent turns the angle into a sideways offset at unit distance: 2 degrees allows about
    // 0.035.
    const glm::vec2 offset = Random::InsideUnitCircle() * std::tan(glm::radians(degrees));
    return glm::normalize(direction + side * offset.x + up * offset.y);
}

}  // namespace

void NpcAttack::Awake() {
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    source.SetDopplerLevel(0.0f);
    source.SetMaxDistance(soundMaxDistance);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    source_ = source;
    if (muzzleFlash) muzzleFlash->SetEnabled(false);
}

void NpcAttack::OnDisable() {
    attacking_ = false;
    if (muzzleFlash) muzzleFlash->SetEnabled(false);
}

void NpcAttack::Stop() {
    // Stopped tasks never reach their own last lines, so OnDisable has to lower attacking_ and
    // darken the flash.
    StopAllTasks();
    OnDisable();
}

bool NpcAttack::Fire(const glm::vec3& aimPoint) {
    if (attacking_ || !IsActiveAndEnabled() || Held()) return false;
    attacking_ = true;
    StartTask("Attack", kind == Kind::Melee ? Blow(aimPoint) : Shots(aimPoint));
    return true;
}

// The aim point is taken by value because the task outlives the reference given to Fire. Three
// shots at 0.12 apart leave at about 0, 0.12 and 0.24 seconds, with no wait after the last.
Task NpcAttack::Shots(glm::vec3 aimPoint) {
    for (int shot = 0; shot < shotsPerAttack; ++shot) {
        if (shot > 0) co_await WaitForSeconds(burstInterval);
        Shoot(aimPoint);
    }
    attacking_ = false;
}

Task NpcAttack::Blow(glm::vec3 aimPoint) {
    co_await WaitForSeconds(meleeDelay);
    PlaySound();
    const glm::vec3 from = Origin();
    const glm::vec3 line = aimPoint - from;
    // Lowered before the early return below, so a blow without a direction still ends the attack.
    attacking_ = false;
    if (glm::length(line) < kMinimumAimDistance) co_return;
    const glm::vec3 direction = glm::normalize(line);
    RaycastHit hit;
    if (SphereCastPast(transform(), from, meleeRadius, direction, hit, meleeRange, hitMask)) Strike(hit, direction);
}

void NpcAttack::Shoot(const glm::vec3& aimPoint) {
    PlaySound();
    if (muzzleFlash) {
        // An earlier flash still waiting would switch the light off in the middle of this one.
        StopTask("MuzzleFlash");
        StartTask("MuzzleFlash", Flash());
    }
    const glm::vec3 from = Origin();
    const glm::vec3 line = aimPoint - from;
    if (glm::length(line) < kMinimumAimDistance) return;
    const glm::vec3 direction = Spread(glm::normalize(line), spread);
    // The NPC's own colliders are passed through: the muzzle sits inside its body.
    RaycastHit hit;
    if (RaycastPast(transform(), from, direction, hit, range, hitMask)) Strike(hit, direction);
}

bool NpcAttack::Held() const { return holdFire && holdFire(); }

void NpcAttack::Strike(const RaycastHit& hit, const glm::vec3& direction) {
    // Asked again here because the answer may have changed during the swing or between shots.
    if (Held()) return;
    onImpact.Invoke(hit);
    DamageInfo info;
    info.amount = damage;
    info.point = hit.point;
    info.direction = direction;
    info.attacker = gameObject();
    GameObject& struck = hit.gameObject();
    // The receiver comes first and returns, so a target with both components is hurt once.
    if (DamageReceiver* receiver = struck.GetComponentInParent<DamageReceiver>()) {
        receiver->ApplyDamage(info);
        return;
    }
    if (PlayerController* player = struck.GetComponentInParent<PlayerController>()) player->ApplyDamage(info);
}

Task NpcAttack::Flash() {
    muzzleFlash->SetEnabled(true);
    co_await WaitForSeconds(flashTime);
    // Tested again because the reference may have been emptied during the wait.
    if (muzzleFlash) muzzleFlash->SetEnabled(false);
}

glm::vec3 NpcAttack::Origin() const {
    if (muzzle) return muzzle->Position();
    if (const NpcBrain* brain = GetComponent<NpcBrain>()) return brain->EyePoint();
    return transform().Position();
}

void NpcAttack::PlaySound() {
    if (source_ && attackSound) source_->PlayOneShot(attackSound, attackVolume);
}

}  // namespace hh
