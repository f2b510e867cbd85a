#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/audio/PlayerSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace hh {

// A room's floor as the house data gave it, kept on the room's object so that what walks on it
// can ask what it is made of.
class HouseFloor : public Component {
public:
    std::string material;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // What the house's floor materials sound like underfoot: tiles and concrete by name, any
    // other floor (boards, carpet) as wood.
    FloorSurface Surface() const {
        if (material == "tiles") return FloorSurface::Tile;
        if (material == "concrete" || material == "stone") return FloorSurface::Concrete;
        return FloorSurface::Wood;
    }
};

// Every floor of the loaded house, for the player's footsteps.
inline std::vector<FloorArea> HouseFloorAreas() {
    std::vector<FloorArea> areas;
    for (const HouseFloor* floor : FindObjectsOfType<HouseFloor>()) areas.push_back({floor->min, floor->max, floor->Surface()});
    return areas;
}

}  // namespace hh
