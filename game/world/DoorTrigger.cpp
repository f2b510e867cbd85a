#include "game/world/DoorTrigger.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

void DoorTrigger::Start() { bh = HouseRegistry::Find(); }

// The door's own leaf sweeping through its volume is no one arriving or leaving.
bool DoorTrigger::OwnDoor(const Collider& other) const {
    return animator && (&other.transform() == &animator->transform() || other.transform().IsChildOf(animator->transform()));
}

void DoorTrigger::OnTriggerEnter(Collider& other) {
    if (OwnDoor(other)) return;
    Debug::Log("door");
    StopAllTasks();
    PlayOpeningSound(other);
    ToggleAnimatorState(other, true);
}

void DoorTrigger::OnTriggerExit(Collider& other) {
    if (!OwnDoor(other)) ToggleAnimatorState(other, false);
}

// The kit knows the door by the object that carries the animated mesh: the leaf below the machine.
bool DoorTrigger::Unlocked() const {
    if (!bh || !animator) return false;
    const MeshRenderer* leaf = animator->gameObject().GetComponentInChildren<MeshRenderer>(true);
    return bh->IsDoorUnlocked(leaf ? leaf->gameObject() : animator->gameObject());
}

void DoorTrigger::ToggleAnimatorState(Collider& c, bool open) {
    if (!HouseRegistry::IsPlayer(c) || !Unlocked()) return;
    if (open) {
        animator->SetBool(kOpenDoorParameter, true);
    } else {
        StartTask("DelayedDoorClose", DelayedDoorClose(kCloseDelay));
    }
}

// The door creaks as it starts to swing: for the player at an unlocked door other than the
// garage's, and only when the door is shut (stepping back in while it waits to close is silent).
void DoorTrigger::PlayOpeningSound(Collider& other) {
    if (!bh || bh->doorOpenClips.empty() || !HouseRegistry::IsPlayer(other) || !animator) return;
    if (animator->gameObject().name.find("Garage") != std::string::npos) return;
    if (animator->GetBool(kOpenDoorParameter) || !Unlocked()) return;
    const int index = Random::Range(0, static_cast<int>(bh->doorOpenClips.size()));
    SoundManager::PlayEffectAtPoint(bh->doorOpenClips[static_cast<std::size_t>(index)], transform().Position());
}

Task DoorTrigger::DelayedDoorClose(float secs) {
    co_await WaitForSeconds(secs);
    if (!animator) co_return;
    animator->SetBool(kOpenDoorParameter, false);
    if (animator->gameObject().name.find("Garage") != std::string::npos && bh)
        SoundManager::PlayEffectAtPoint(bh->garageDoorSound, transform().Position());
}

}  // namespace hh
