#pragma once

#include "game/scenes/HouseData.h"

namespace hh {

class AI;
class Scene;
class Transform;

// Builds the NPC of a record under `parent`, switched off: its body with the body's state machine
// (its clips' "Dead" plays the fall), a navmesh agent, its weapon (shots or the butcher's chop),
// its hit points and its brain, with footsteps, alerts, taunts and shots heard in 3D; a patrol's
// route is a "<name> Route" beside it; the scene's "NPC Manager" (the NPCs' registry) comes with
// the first NPC. Switch it on once the navmesh is baked: an NPC switched on off the mesh stays
// where it is, inert. Returns its brain.
AI& BuildNpc(Scene& scene, Transform& parent, const HouseNpcData& npc);

}  // namespace hh
