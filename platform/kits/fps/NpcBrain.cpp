/*
 * Decides which factions are enemies and writes target, TargetAIComponent and targetEyeHeight
 * together, so that they describe the same target.
 */
#include "platform/kits/fps/NpcBrain.h"

#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/CharacterMover.h"

namespace hh {

bool NpcBrain::Hostile(int faction, int other) {
    switch (faction) {
        case 1: return other == 2 || other == 3;
        case 2: return other == 1 || other == 3;
        // Holds for unlisted numbers too, and one way only: 3 is hostile to 5, but 5 to nobody.
        case 3: return other != 3;
        default: return false;
    }
}

float NpcBrain::PlayerCapsuleHeight() const {
    const PlayerMovement* movement = movementComponent.Get();
    if (!movement || !movement->capsule) return 0.0f;
    return movement->capsule->height;
}

void NpcBrain::TargetPlayer() {
    target = playerTransform;
    TargetAIComponent = nullptr;
    // Measured at this call: a capsule 2 high gives 0.5, and later height changes need another
    // call.
    targetEyeHeight = kPlayerAimHeight * PlayerCapsuleHeight();
}

void NpcBrain::TargetNpc(NpcBrain& other) {
    TargetAIComponent = other;
    target = other.transform();
    targetEyeHeight = other.eyeHeight;
}

glm::vec3 NpcBrain::EyePoint() const { return transform().Position() + transform().Up() * eyeHeight; }

}  // namespace hh
