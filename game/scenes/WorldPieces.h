#pragma once

#include <glm/vec3.hpp>

#include "game/scenes/HouseData.h"
#include "platform/render/Material.h"

namespace hh {

class GameObject;
class HouseRegistry;
class Scene;
class Transform;

// The working parts of the house's living things, put on what HousePlacer has placed.

// A lockable door: the "door" state machine on its pivot (named as the house kit knows the door),
// the leaf a moving solid body, the trigger volume across the doorway with its DoorTrigger, the
// doorway's navmesh gate, and, when it starts locked, its key; the lock and the key go to
// `registry` (none for a level's doors).
void DressLockableDoor(Scene& scene, const HouseDoorData& door, GameObject& hinge, GameObject& pivot, GameObject& leaf,
                       HouseRegistry* registry);

// A door that swings open when anything comes into its volume: the "door-opening" state machine
// on its pivot, switched off until then, the leaf a moving solid body, and the volume with its
// OpenIceCreamDoor.
void DressSwingDoor(Scene& scene, const HouseSwingDoorData& door, GameObject& hinge, GameObject& pivot, GameObject& leaf);

// A key lying at `position` (its centre) in `parent`'s space that unlocks `door`; with
// `locksOnArrival` it locks the door itself when its level begins.
GameObject& PlaceKey(Scene& scene, Transform& parent, DoorType door, glm::vec3 position, bool locksOnArrival);

// A wall switch for `lamp`: its Lightswitch with the click, the shade's plain and glowing
// materials, and a reflection probe in the lamp's room that the switch re-renders.
void DressLampSwitch(Scene& scene, GameObject& lamp, GameObject& button, const HouseLampData& data, const Material& shade,
                     float glow, Transform& parent);

// Dust drifting in the torch's beam: faint motes let out in the air ahead of `torch`, living a
// few seconds where they were let out.
void AddTorchDust(Scene& scene, Transform& torch);

// Lightning from the sky and the rain at the windows, under the house's root.
void PlaceLightning(Scene& scene, Transform& root, const HouseLightningData& lightning);

}  // namespace hh
