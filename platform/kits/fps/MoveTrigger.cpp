/*
 * Passes the player's entry on to the registry as a move order, then updates the NPCs the registry
 * returns.
 */
#include "platform/kits/fps/MoveTrigger.h"

#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/physics/Collider.h"

namespace hh {

void MoveTrigger::OnTriggerEnter(Collider& other) {
    // Looking up through the parents accepts a collider on any child of the player.
    if (!other.gameObject().GetComponentInParent<PlayerMovement>()) return;
    if (!registry) registry = NpcRegistry::Find();
    if (!registry) return;
    const glm::vec3 point = movePosition ? movePosition->Position() : transform().Position();
    const auto notYetSent = [](const NpcBrain& npc) { return npc.followPlayer && !npc.followed; };
    for (NpcBrain* npc : registry->MoveFollowers(point, runToPosition, notYetSent)) {
        // The filter above reads this flag, so a second entry skips these NPCs.
        npc->followed = true;
        if (leadPlayer) npc->leadPlayer = true;
        npc->RotateTowardsPoint(point, rotationSpeed, turnTimer);
    }
}

}  // namespace hh
