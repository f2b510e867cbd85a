/*
 * Builds NPCs through makeNpc, keeps them in npcs_ and limits how many live at once. Start and the
 * delayed call that NpcDied sets up both end in Spawn, which checks the limit, places the NPC and
 * writes the brain's fields before starting it.
 */
#include "platform/kits/fps/NpcSpawner.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/kits/fps/WaypointGroup.h"

namespace hh {

NpcSpawner::NpcSpawner() {
    // NpcDied invokes Spawn by this name, so the two strings must match.
    ExposeMethod("Spawn", [this] { Spawn(); });
}

void NpcSpawner::Start() {
    for (int i = 0; i < spawnOnStart; ++i)
        if (!Spawn()) break;
}

int NpcSpawner::LiveCount() const {
    return static_cast<int>(std::count_if(npcs_.begin(), npcs_.end(), [](const Ref<NpcBrain>& npc) {
        return npc && npc->Enabled() && !npc->gameObject().IsMarkedForDestroy();
    }));
}

NpcBrain* NpcSpawner::Spawn() {
    if (LiveCount() >= maxNpcs) return nullptr;
    if (!makeNpc) {
        Debug::LogWarning(DisplayName() + " has nothing to build NPCs with; no NPC spawned");
        return nullptr;
    }
    GameObject* npc = makeNpc(*this);
    if (!npc) return nullptr;
    NpcBrain* brain = npc->GetComponent<NpcBrain>();
    if (!brain) {
        Debug::LogWarning(DisplayName() + ": the NPC '" + npc->name + "' has no brain; removed");
        Destroy(*npc);
        return nullptr;
    }
    // Drops only destroyed NPCs. A dead one whose object still exists stays listed, and LiveCount
    // passes over it.
    std::erase_if(npcs_, [](const Ref<NpcBrain>& known) { return !known; });
    npcs_.emplace_back(brain);

    npc->SetActive(false);
    const Transform& at = NextSpawnPoint();
    npc->transform.SetPositionAndRotation(at.Position(), at.Rotation());
    brain->spawned = true;
    brain->walkOnPatrol = false;
    brain->waypointGroup = waypointGroup;
    brain->spawnerComponent = this;
    npc->SetActive(true);
    brain->SpawnNPC();
    return brain;
}

void NpcSpawner::NpcDied() {
    if (respawnDelay >= 0.0f) Invoke("Spawn", respawnDelay);
}

const Transform& NpcSpawner::NextSpawnPoint() {
    // The counter carries over between calls and empty entries are skipped: with three points and
    // the second one empty, successive calls give entries 0, 2, 0. One full round without a hit
    // ends the search.
    for (std::size_t tried = 0; tried < spawnPoints.size(); ++tried) {
        const Ref<Transform>& point = spawnPoints[nextPoint_++ % spawnPoints.size()];
        if (point) return *point;
    }
    return transform();
}

}  // namespace hh
