/*
 * Maps door types to their log names and scene object names through one fixed table. Lookups by
 * type index it directly, while lookups by object name scan it.
 */
#include "platform/kits/house/DoorType.h"

#include <array>

namespace hh {
namespace {

struct DoorNames {
    DoorType type;
    const char* typeName;
    const char* objectName;
};

// The object names come from the house model as it was exported, suffixes included.
constexpr std::array<DoorNames, kDoorTypeCount> kDoors{{
    {DoorType::Main, "Main", "Door_Main"},
    {DoorType::Back, "Back", "Door_Back.001"},
    {DoorType::Room1, "Room1", "Door_Interior"},
    {DoorType::Room2, "Room2", "Door_Interior.002"},
    {DoorType::Room3, "Room3", "Door_Interior.003"},
    {DoorType::Bathroom, "Bathroom", "Door_Interior.001"},
    {DoorType::GlassDoor1, "GlassDoor1", "Door_Interior_Glass"},
    {DoorType::GlassDoor2, "GlassDoor2", "Door_Interior_Glass2"},
    {DoorType::GarageDoor, "GarageDoor", "GarageDoor"},
}};

// The type itself is the array index, so kDoors must list its rows in enum order: GlassDoor1 is 6
// and sits in the seventh row. A number outside the enum would read past the table.
const DoorNames& Entry(DoorType type) { return kDoors[static_cast<std::size_t>(type)]; }

}  // namespace

const char* DoorTypeName(DoorType type) { return Entry(type).typeName; }

const char* DoorObjectName(DoorType type) { return Entry(type).objectName; }

std::optional<DoorType> DoorTypeFromObjectName(std::string_view objectName) {
    // Names must match in full: "Door_Interior.004" gives nullopt, not Room1.
    for (const DoorNames& door : kDoors)
        if (objectName == door.objectName) return door.type;
    return std::nullopt;
}

std::string DoorObjectNameList() {
    std::string list;
    for (const DoorNames& door : kDoors) {
        if (!list.empty()) list += ", ";
        list += door.objectName;
    }
    return list;
}

}  // namespace hh
