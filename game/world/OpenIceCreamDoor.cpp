/*
 * A trigger entry goes straight to EnableDoors or, for the shop's door, through the CanOpenDoor
 * gate and opendoors, which ends in the same EnableDoors.
 */
#include "game/world/OpenIceCreamDoor.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Log.h"

namespace hh {

void OpenIceCreamDoor::Awake() {
    // The first door to wake takes the shared reference; later ones leave it while it is set.
    if (!instance) instance = *this;
}

void OpenIceCreamDoor::OnTriggerEnter(Collider& /*other*/) {
    if (isIceCreamDoor) {
        if (CanOpenDoor) opendoors();
        return;
    }
    EnableDoors();
}

void OpenIceCreamDoor::opendoors() {
    if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
        sound->PlayEffect(AudioClipsSource::Instance->openDoor);
    Debug::Log("enter ice cream shop");
    EnableDoors();
}

void OpenIceCreamDoor::EnableDoors() {
    for (const Ref<Animator>& door : doorAnimation)
        if (door) door->SetEnabled(true);
}

}  // namespace hh
