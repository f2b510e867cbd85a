/*
 * Binds a rule to a weapon's two events: the shot shuts down the zombie's sight, movement, sound
 * and script and settles the level's ending, and the completion event then raises the completed
 * level.
 */
#include "game/characters/ZombieShotCompletion.h"

#include "game/ai/FOVDetection.h"
#include "game/characters/ZombieHandlerScript.h"
#include "game/core/UiManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh {

ZombieShotCompletion& ZombieShotCompletion::Attach(WeaponBehavior& weapon) {
    ZombieShotCompletion& rule = weapon.gameObject().AddComponent<ZombieShotCompletion>();
    // The listeners hold a Ref and test it at each call, so an event raised after the rule is gone
    // does nothing.
    Ref<ZombieShotCompletion> ref(rule);
    weapon.onZombieShot.AddPersistentListener([ref](GameObject& zombie) {
        if (ref) ref->OnZombieShot(zombie);
    });
    weapon.onCompleted.AddPersistentListener([ref] {
        if (ref) ref->OnCompleted();
    });
    return rule;
}

void ZombieShotCompletion::OnZombieShot(GameObject& zombie) {
    ZombieHandlerScript1* script = zombie.GetComponent<ZombieHandlerScript1>();
    // The script's own Anim comes first; without a script or an Anim, the animator is looked for
    // among the zombie's children, so the death can still play.
    Animator* animator = script && script->Anim ? script->Anim.Get() : zombie.GetComponentInChildren<Animator>(true);
    if (animator) animator->SetTrigger("die");
    if (FOVDetection1* eye = zombie.GetComponent<FOVDetection1>()) eye->SetEnabled(false);
    if (ZombieHandlerScript1::instance && ZombieHandlerScript1::instance->agent)
        ZombieHandlerScript1::instance->agent->SetEnabled(false);
    if (AudioSource* source = zombie.GetComponent<AudioSource>()) source->SetEnabled(false);
    if (script) script->SetEnabled(false);
    UiManager::DecideCompletion();
}

void ZombieShotCompletion::OnCompleted() { UiManager::RaiseLevelCompleted(); }

}  // namespace hh
