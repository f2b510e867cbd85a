#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class NpcBrain;

// The scene's list of NPCs, on the object named "NPC Manager": NPCs append themselves, and it
// picks their targets and passes the player's group orders on to the NPCs that follow.
//
// NPCs never leave the list. An entry whose NPC has been destroyed is skipped and never read; an
// NPC whose brain is switched off (a dead one) is never picked as a target.
class NpcRegistry : public Component {
public:
    static constexpr const char* kObjectName = "NPC Manager";
    // The player's range against a lying NPC is this share of the crouching one.
    static constexpr float kProneRangeShare = 0.75f;

    std::vector<Ref<NpcBrain>> Npcs;

    // The registry on the object named "NPC Manager", or nullptr.
    static NpcRegistry* Find();

    // Appends the NPC, once.
    void Register(NpcBrain& npc);
    // Calls `visit` on each listed NPC that still exists, in list order.
    void ForEachNpc(const std::function<void(NpcBrain&)>& visit) const;

    // Gives `npc` its closest target within `range` of `position`:
    //  - the player's range is `range`, cut to range × sneakRangeMod against a crouching player
    //    the NPC has not heard, and to a further three quarters of that against a prone player;
    //  - the nearest hostile NPC strictly within `range` is the candidate, the earlier one in the
    //    list on equal distances;
    //  - a hunting NPC always takes the player; an NPC of another faction than 1 takes the player
    //    when closer than the player's range and than the candidate (or `range`, with none);
    //  - otherwise it takes the candidate, aiming at its eyes;
    //  - with neither, nothing changes.
    void FindClosestTarget(const GameObject& npcObject, NpcBrain& npc, const glm::vec3& position, float range,
                           int factionNum) const;

    // Orders every living NPC that follows or leads the player to `position`: followers go
    // running when `runToPos`, leaders always run, to be there first. The first one ordered says
    // one of its move-to lines. `include` narrows the order down. Returns the NPCs ordered.
    std::vector<NpcBrain*> MoveFollowers(const glm::vec3& position, bool runToPos,
                                         const std::function<bool(const NpcBrain&)>& include = {}) const;
};

}  // namespace hh
