#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class AudioSource;
class GameObject;
class ZombieHandlerScript;
class ZombieHandlerScript1;

// A running zombie's footfalls, heard from where it runs: the zombie's own voice goes quiet when it
// starts to run (its chaser switches that source off), so the feet are a source of their own, on a
// "Feet" object under the zombie. One heavy step ("zombieStep") falls every stride while the chaser
// runs, a stride's time at the zombie's speed; none while it walks or crawls, after its kill, or
// once it is shot down. The steps are effects: with the sound or the effects switched off they are
// played silently, so the captions still tell them ("Running footsteps, behind"). The same source
// gives the lunge ("zombieAttack") once, as the zombie reaches the player: the kill is heard where
// it happens, not only seen.
class ZombieFeet : public Component {
public:
    static constexpr float kStrideMetres = 1.0f;

    Ref<AudioSource> source;
    AudioClipPtr step;
    AudioClipPtr lunge;

    void Start() override;
    void Update() override;

    // Whether its zombie runs now, and at what speed.
    bool Running(float* speed = nullptr) const;

private:
    Ref<ZombieHandlerScript> first_;
    Ref<ZombieHandlerScript1> second_;
    float untilStep_ = 0.0f;
    bool lunged_ = false;
};

// Gives `zombie` its running feet: a child "Feet" at its feet with a 3D source and a ZombieFeet.
ZombieFeet& AddZombieFeet(GameObject& zombie);

}  // namespace hh
