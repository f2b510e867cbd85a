#include "game/characters/ZombieFeet.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/characters/ZombieHandlerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh {
namespace {

// Heard as far as the zombie's growl: loud within a few metres, fading to the caption's edge at ten.
constexpr float kHeardWithin = 15.0f;

template <class Chaser>
bool Runs(const Ref<Chaser>& chaser, float& speed) {
    if (!chaser || !chaser->IsActiveAndEnabled() || !chaser->running || chaser->over) return false;
    if (chaser->agent) speed = chaser->agent->speed;
    return true;
}

// The chaser has reached the player: its kill, not a shot (a shot switches the chaser off).
template <class Chaser>
bool Caught(const Ref<Chaser>& chaser) {
    return chaser && chaser->IsActiveAndEnabled() && chaser->over;
}

}  // namespace

void ZombieFeet::Start() {
    const Transform* body = transform().Parent();
    if (!body) return;
    first_ = body->gameObject().GetComponent<ZombieHandlerScript>();
    second_ = body->gameObject().GetComponent<ZombieHandlerScript1>();
}

bool ZombieFeet::Running(float* speed) const {
    float at = 0.0f;
    const bool runs = Runs(first_, at) || Runs(second_, at);
    if (speed) *speed = at;
    return runs;
}

void ZombieFeet::Update() {
    if (!lunged_ && (Caught(first_) || Caught(second_))) {
        lunged_ = true;
        if (source) SoundManager::PlayEffectOn(*source, lunge);
    }
    float speed = 0.0f;
    if (!Running(&speed)) {
        untilStep_ = 0.0f;  // the first step falls as the run starts
        return;
    }
    untilStep_ -= Time::DeltaTime();
    if (untilStep_ > 0.0f) return;
    untilStep_ += kStrideMetres / std::max(speed, 1.0f);
    if (untilStep_ <= 0.0f) untilStep_ = kStrideMetres / std::max(speed, 1.0f);
    if (source) SoundManager::PlayEffectOn(*source, step);
}

ZombieFeet& AddZombieFeet(GameObject& zombie) {
    GameObject& feet = zombie.scene().CreateObject("Feet");
    feet.transform.SetParent(&zombie.transform, false);
    auto& source = feet.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    source.SetMaxDistance(kHeardWithin);
    auto& steps = feet.AddComponent<ZombieFeet>();
    steps.source = source;
    steps.step = AudioClip::LoadAsset("zombieStep");
    steps.lunge = AudioClip::LoadAsset("zombieAttack");
    return steps;
}

}  // namespace hh
