#pragma once

#include "platform/core/Component.h"

namespace hh {

class GameObject;
class WeaponBehavior;

// What a shot from the player's weapon does to the second kind of zombie, on each of the player's
// weapons. The weapon finds the shot (a hit on layer 13 with a damage receiver, once per target,
// after logging "shoot") and hands the zombie to OnZombieShot, which drops it: "die" on its state
// machine, and its FOVDetection1, the agent of ZombieHandlerScript1's instance, its audio source
// and its ZombieHandlerScript1 switched off. The level's ending is decided for the completion
// there and then, so a kill inside the delay that follows fails nothing. Five seconds later the
// weapon's completion calls OnCompleted, which completes the level through UiManager.
class ZombieShotCompletion : public Component {
public:
    // Puts the rule on the weapon's object, bound to the weapon's zombie shot and its completion.
    static ZombieShotCompletion& Attach(WeaponBehavior& weapon);

    void OnZombieShot(GameObject& zombie);
    void OnCompleted();
};

}  // namespace hh
