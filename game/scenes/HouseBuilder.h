#pragma once

#include "game/scenes/HouseData.h"

namespace hh {

class CarryInteraction;
class GameObject;
class Scene;
class Transform;

// Places the house into the scene under one "House" object that carries the house registry:
// ground, floors and ceilings, walls with their doorways and windows, the nine doors standing
// open, the door openers, furniture, lamps with their lights and switches, carriable props, the
// moonlight, and the dark of the night when the scene is drawn.
void BuildHouse(Scene& scene, const HouseData& house);

// Makes the houses of the game's data known to the Gameplay scene: "hollow" reads
// data/house.json and "test" data/testhouse.json each time the scene is built. Safe to call more
// than once.
void RegisterHouses();

// Gives the player the house's carry interaction on its view, bound to the game's rule about
// what the player picks up (HouseArrowRule).
CarryInteraction& AttachCarryInteraction(GameObject& player, Transform& view);

}  // namespace hh
