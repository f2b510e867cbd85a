#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace hh {

// One part of a shop model: a box, or a cylinder lying along the weapon (size: its diameter, its
// length, its diameter).
struct WeaponPart {
    const char* name;
    glm::vec3 position;
    glm::vec3 size;
    bool round;
};

// A weapon as the shop shows it: body, barrel, stock, magazine and scope, in gun metal with a
// stock and grip of its own colour, and its price in coins.
struct WeaponModel {
    const char* gun;  // as WeaponSelectionHandler::guns spells it
    const char* title;
    int price;
    glm::vec3 metal;
    glm::vec3 trim;
    std::array<WeaponPart, 5> parts;
};

// The five weapons, in the order of the weapon list.
const std::array<WeaponModel, 5>& WeaponModels();

// The model under `stand`, turning slowly on its own axis, as a hierarchy named after its parts.
GameObject& BuildWeaponModel(Scene& scene, Transform& stand, const WeaponModel& model);
// The same model standing still, centred on `holder` along its length (+Z, the muzzle's way): the
// weapon in the player's hands.
GameObject& BuildStillWeaponModel(Scene& scene, Transform& holder, const WeaponModel& model);

}  // namespace hh
