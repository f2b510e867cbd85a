#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace hh {

class NpcBrain;
class WaypointGroup;

// Places NPCs built by the game and starts them: each new NPC stands at the next spawn point in
// turn, with spawned set, walkOnPatrol cleared (it runs to its first waypoint and walks from the
// second on), the spawner's waypoint group and this spawner as its spawnerComponent; then its
// SpawnNPC is called, once.
//
// makeNpc builds one NPC and returns its object, with the brain on that object. Build it switched
// off where you can: the spawner switches it on once the fields are written, so the brain's own
// set-up sees spawned and leaves the spawning to the spawner. An NPC handed over switched on is
// switched off and on again for the same reason, which also ends any task its first set-up
// started.
//
// At most maxNpcs of the spawner's NPCs are alive at once; Spawn refuses more. With a respawn
// delay of 0 or more, each death of one of its NPCs brings a new one that many seconds later.
class NpcSpawner : public Component {
public:
    std::function<GameObject*(NpcSpawner&)> makeNpc;
    // Used in turn; the spawner's own transform when there is none.
    std::vector<Ref<Transform>> spawnPoints;
    Ref<WaypointGroup> waypointGroup;
    int spawnOnStart = 1;
    int maxNpcs = 1;
    float respawnDelay = -1.0f;

    NpcSpawner();

    void Start() override;

    // One new NPC, or nullptr (the limit is reached, or makeNpc built nothing usable).
    NpcBrain* Spawn();
    // The spawner's NPCs that still exist and are alive (their brains switched on).
    int LiveCount() const;
    // Told by the damage receiver of one of its NPCs when that NPC dies.
    void NpcDied();

private:
    const Transform& NextSpawnPoint();

    std::vector<Ref<NpcBrain>> npcs_;
    std::size_t nextPoint_ = 0;
};

}  // namespace hh
