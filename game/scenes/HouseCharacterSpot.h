#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh {

// Marks where a character of the house data stands (its object carries the record's name,
// position and yaw) and of which kind it is, until that kind of character has a body of its own.
class HouseCharacterSpot : public Component {
public:
    std::string kind;  // "npc", "zombie", ... as the data names it
};

}  // namespace hh
