#include "platform/kits/fps/NpcRegistry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/PlayerMovement.h"

namespace hh {
namespace {

// The player's range against this NPC, from how the player stands.
float PlayerRange(const NpcBrain& npc, float range) {
    const PlayerMovement* player = npc.movementComponent.Get();
    if (!player) return range;
    if (!npc.heardPlayer && player->crouched) return range * npc.sneakRangeMod;
    if (player->prone && !player->crouched) return range * npc.sneakRangeMod * NpcRegistry::kProneRangeShare;
    return range;
}

// Neither dead (its brain switched off) nor on its way out (destroyed, gone at the frame's end).
bool Alive(const NpcBrain& npc) { return npc.IsActiveAndEnabled() && !npc.gameObject().IsMarkedForDestroy(); }

// A vocal line from a pair: either slot half of the time, so an empty slot says nothing.
void SayOneOf(NpcBrain& npc, const AudioClipPtr& first, const AudioClipPtr& second) {
    if ((!first && !second) || !npc.vocalFx) return;
    const AudioClipPtr& line = Random::Value() > 0.5f ? first : second;
    if (!line) return;
    AudioSource& voice = *npc.vocalFx;
    voice.SetPitch(Random::Range(0.94f, 1.0f));
    voice.SetSpatialBlend(1.0f);
    voice.SetClip(line);
    voice.Play();
}

}  // namespace

NpcRegistry* NpcRegistry::Find() {
    GameObject* manager = GameObject::Find(kObjectName);
    return manager ? manager->GetComponent<NpcRegistry>() : nullptr;
}

void NpcRegistry::Register(NpcBrain& npc) {
    if (std::find(Npcs.begin(), Npcs.end(), Ref<NpcBrain>(npc)) == Npcs.end()) Npcs.emplace_back(npc);
}

void NpcRegistry::ForEachNpc(const std::function<void(NpcBrain&)>& visit) const {
    // A copy, so that a visit may register NPCs.
    const std::vector<Ref<NpcBrain>> listed = Npcs;
    for (const Ref<NpcBrain>& entry : listed)
        if (NpcBrain* npc = entry.Get()) visit(*npc);
}

void NpcRegistry::FindClosestTarget(const GameObject& npcObject, NpcBrain& npc, const glm::vec3& position,
                                    float range, int factionNum) const {
    NpcBrain* nearest = nullptr;
    // Compared squared: the loop runs over every NPC of the level for every NPC's pass.
    float nearestSquared = range * range;
    for (const Ref<NpcBrain>& entry : Npcs) {
        NpcBrain* other = entry.Get();
        if (!other || other == &npc || !NpcBrain::Hostile(factionNum, other->factionNum)) continue;
        const glm::vec3 offset = other->transform().Position() - position;
        const float squared = glm::dot(offset, offset);
        // Strictly nearer only: on equal distances the earlier entry stays.
        if (squared < nearestSquared && Alive(*other) && &other->gameObject() != &npcObject) {
            nearest = other;
            nearestSquared = squared;
        }
    }
    const float nearestDistance = nearest ? std::sqrt(nearestSquared) : range;

    const Transform* player = npc.playerTransform.Get();
    const bool playerInReach = player && factionNum != NpcBrain::kPlayerFaction && [&] {
        const float distance = glm::distance(position, player->Position());
        return distance < PlayerRange(npc, range) && distance < nearestDistance;
    }();
    if ((npc.huntPlayer && player) || playerInReach) {
        npc.TargetPlayer();
        return;
    }
    if (!nearest) return;
    npc.TargetNpc(*nearest);
    npc.lastVisibleTargetPosition = nearest->EyePoint();
}

std::vector<NpcBrain*> NpcRegistry::MoveFollowers(const glm::vec3& position, bool runToPos,
                                                  const std::function<bool(const NpcBrain&)>& include) const {
    std::vector<NpcBrain*> ordered;
    ForEachNpc([&](NpcBrain& npc) {
        if (!Alive(npc) || !(npc.followPlayer || npc.leadPlayer)) return;
        if (include && !include(npc)) return;
        if (ordered.empty()) SayOneOf(npc, npc.moveToFx1, npc.moveToFx2);
        ordered.push_back(&npc);
        npc.GoToPosition(position, runToPos || npc.leadPlayer);
    });
    return ordered;
}

}  // namespace hh
