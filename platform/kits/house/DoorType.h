#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

// The house's nine lockable doors. The numbers are part of the saved scene data: keep them.
enum class DoorType {
    Main = 0,
    Back = 1,
    Room1 = 2,
    Room2 = 3,
    Room3 = 4,
    Bathroom = 5,
    GlassDoor1 = 6,
    GlassDoor2 = 7,
    GarageDoor = 8,
};
inline constexpr int kDoorTypeCount = 9;

// "Main", "Room1", ... as log lines write them.
const char* DoorTypeName(DoorType type);

// The name of the scene object that carries the door's animated leaf: the kit knows a door by it.
// "Door_Main" is Main, "Door_Interior" Room1, "Door_Interior.001" the bathroom, and so on.
const char* DoorObjectName(DoorType type);
std::optional<DoorType> DoorTypeFromObjectName(std::string_view objectName);
// Every door object name, comma separated, for messages that say what was expected.
std::string DoorObjectNameList();

}  // namespace hh
