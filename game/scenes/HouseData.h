#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/kits/house/DoorType.h"

namespace hh {

class DataItem;
class DataReader;

// A house as its data file describes it (data/house.json, data/testhouse.json). Plan coordinates
// are [x, z] on the ground (y = 0 is the floor); yaws are in degrees, positive turning +Z towards
// +X; lengths in metres.
struct HouseMaterialData {
    glm::vec4 colour{1.0f};  // sRGB; an alpha below 1 is see-through (glass)
    glm::vec3 emission{0.0f};
    float specular = 0.0f;
    float smoothness = 0.5f;
};
using HouseMaterials = std::map<std::string, HouseMaterialData>;

// A floor (and ceiling) of one room; only drawn, the ground carries everybody.
struct HouseRoomData {
    std::string name;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    std::string floor;
    std::string ceiling;  // empty: open to the sky
    std::string walls;    // the inner face of its walls (a wallpaper, tiles); empty: the walls' own
};

// A gap in a wall, `at` metres along it from its start: a doorway (sill 0) or a window.
struct HouseOpeningData {
    float at = 0.0f;
    float width = 1.4f;
    float height = 2.2f;
    float sill = 0.0f;
    std::string glass;  // the pane's material; empty leaves the gap open
};

// A straight wall from corner to corner, on its centre line; its ends reach half a thickness past
// the corners so that walls meeting there close the corner.
struct HouseWallData {
    std::string name;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float height = 0.0f;     // 0: the house's wall height
    float thickness = 0.0f;  // 0: the house's wall thickness
    std::string material;
    std::vector<HouseOpeningData> openings;
};

// One of the nine lockable doors: a leaf named as the house kit knows it, hanging from its hinge.
// `yaw` turns the leaf about the hinge; the leaf reaches along the hinge's +X.
struct HouseDoorData {
    std::string name;
    DoorType type = DoorType::Main;
    glm::vec2 hinge{0.0f};
    float yaw = 0.0f;
    float width = 1.35f;
    float height = 2.15f;
    std::string material;
    bool locked = false;
    std::optional<glm::vec3> key;  // where the key that unlocks it lies
};

// A key that locks its door for the level it belongs to while it lies there, and unlocks it when
// the player walks into it.
struct HouseKeyData {
    DoorType door = DoorType::Main;
    glm::vec3 position{0.0f};
};

// A door that stands open as the level starts (the NPCs walk through it until the player has been
// through and left it).
struct HouseOpenDoorData {
    DoorType door = DoorType::Main;
};

// A box in the opener's own space; a trigger there opens the doors when something walks in.
struct HouseVolumeData {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

// A pair of scripted doors the level flow opens (OpenRespectiveDoor): the leaves hang at both
// ends of `width` across the opener's X axis and swing out towards its +Z.
struct HouseOpenerData {
    std::string name;
    glm::vec2 center{0.0f};
    float yaw = 0.0f;
    float width = 2.4f;
    float height = 2.2f;
    float openAngle = 100.0f;
    bool mainDoor = false;
    // The leaves are moving bodies: they sweep through the world as they turn and stay out of the
    // navmesh. Fixed leaves stand like any wall piece until they turn.
    bool sweeps = true;
    std::string material;
    std::optional<HouseVolumeData> volume;
};

enum class HouseShape { Box, Cylinder, Sphere };

// Furniture and other fixed things: a box collider (unless not solid) with a mesh drawn in it.
struct HouseFurnitureData {
    std::string name;
    glm::vec3 position{0.0f};  // the centre
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
    std::string material;
    HouseShape shape = HouseShape::Box;
    bool solid = true;
    std::string tag;  // empty: untagged
};

// A loose prop the player can pick up and carry.
struct HousePropData {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 size{0.2f};
    std::string material;
    float mass = 1.0f;  // kilograms
};

struct HouseSwitchData {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct HouseLampData {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 6.0f;
    bool on = false;
    std::string shade;  // the lamp's own material, glowing while it is on
    std::optional<HouseSwitchData> lightSwitch;
};

// A door that swings open, once and for good, when anything comes into its volume
// (OpenIceCreamDoor): the ice-cream kiosk's, which opens only while `canOpen` and then with the
// door sound, or a plain one (a shed's). The leaf reaches along the hinge's +X and swings to the
// hinge's -Z; the volume is in the hinge's space.
struct HouseSwingDoorData {
    std::string name;
    glm::vec2 hinge{0.0f};
    float yaw = 0.0f;
    float width = 1.0f;
    float height = 2.1f;
    std::string material;
    bool iceCream = false;
    bool canOpen = false;
    // By default in front of the doorway, clear of the leaf, the wall and the ground, which would
    // count as coming in.
    HouseVolumeData volume{{0.5f, 1.1f, 1.25f}, {1.2f, 1.6f, 1.5f}};
};

// A platform that rides up and down for ever (RingLift): a solid deck, `size` across, whose centre
// starts at `position` and rises 9.5 m above it and back. The player and loose props ride it.
struct HouseLiftData {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 size{2.0f, 0.2f, 2.0f};
    std::string material;
};

// A bin that takes what is dropped into it (GarabageBin), drawn open (what falls in lands on the
// floor inside), with a bobbing arrow above it that goes out once the level's first objective has
// been dropped in. `position` is the centre of its volume.
struct HouseBinData {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 size{0.45f, 0.5f, 0.45f};
    std::string material;
};

// How one of the house's lamps starts a level, whatever the house says: on or off (its switch,
// if it has one, agrees).
struct HouseLampStateData {
    std::string lamp;  // the lamp's name in the house
    bool on = false;
};

// Where a character stands until the characters themselves are placed: a named spot of a kind
// ("npc", "zombie", ...), found by its name.
struct HouseCharacterData {
    std::string name;
    std::string kind;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// A moment of a level that the data binds to a call by name: when the player walks into a box
// ("enter", once), or a number of seconds after the level starts ("start"), `call` is sent to the
// object named `target` (for instance "SwitchGhostToNormal" to the "GamePlayManager").
struct HouseEventData {
    enum class When { Enter, Start };

    std::string name;
    When when = When::Enter;
    glm::vec3 position{0.0f};  // the centre of the box, for "enter"
    glm::vec3 size{1.0f};
    float delay = 0.0f;  // seconds after the start, for "start"
    std::string target;
    std::string call;
};

// A navmesh NPC: its look, its side, what it does and how it fights (game/scenes/NpcBuilder.h
// builds it). A patrol's route is in the same space as the NPC's position.
struct HouseNpcData {
    enum class Behaviour { Watch, Patrol, Hunt };
    enum class Attack { Shot, Melee };

    std::string name;
    std::string body = "npc";  // a body of data/characters/bodies.json, moved by its rig's controller
    glm::vec3 position{0.0f};  // its feet
    float yaw = 0.0f;
    int faction = 2;
    Behaviour behaviour = Behaviour::Watch;
    std::vector<glm::vec3> route;
    int firstWaypoint = 1;
    bool patrolOnce = false;
    bool followOnUse = false;
    Attack attack = Attack::Shot;
    float damage = 10.0f;
    float hitPoints = 100.0f;
    float walkSpeed = 1.0f;
    float runSpeed = 6.0f;
    float pickNextDestDist = 2.5f;  // how near a waypoint or home counts as there
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
};

// The placed things of a house or of one level, one list per record kind. A new kind is one
// more list here, its reader in HouseData.cpp and its placement in HousePlacer.cpp.
struct HouseContent {
    std::vector<HouseRoomData> rooms;
    std::vector<HouseWallData> walls;
    std::vector<HouseDoorData> doors;
    // In the order they are created: the scene's open button opens the last one's doors.
    std::vector<HouseOpenerData> openers;
    std::vector<HouseFurnitureData> furniture;
    std::vector<HousePropData> props;
    std::vector<HouseLampData> lamps;
    std::vector<HouseCharacterData> characters;
    std::vector<HouseEventData> events;
    std::vector<HouseNpcData> npcs;
    std::vector<HouseKeyData> keys;
    std::vector<HouseOpenDoorData> openDoors;
    std::vector<HouseLiftData> lifts;
    std::vector<HouseLampStateData> lampStates;
    std::vector<HouseBinData> bins;
    std::vector<HouseSwingDoorData> swingDoors;
};

struct HouseMoonData {
    glm::vec3 colour{0.5f, 0.55f, 0.8f};
    float intensity = 0.1f;
    float pitch = 40.0f;  // down from level
    float yaw = 0.0f;
};

// Lightning at the windows: a light from the sky that flashes now and then with thunder, and rain
// falling outside at `rain` (each the centre of a 4 × 4 m patch of sky above it).
struct HouseLightningData {
    glm::vec3 colour{0.8f, 0.85f, 1.0f};
    float intensity = 1.5f;
    float pitch = 50.0f;
    float yaw = 0.0f;
    std::vector<glm::vec3> rain;
};

struct HouseData : HouseContent {
    std::string name;
    float wallHeight = 3.0f;
    float wallThickness = 0.2f;
    glm::vec3 ambient{0.03f};
    std::optional<glm::vec3> fogColour;
    float fogDensity = 0.0f;
    HouseMoonData moon;
    std::optional<HouseLightningData> lightning;
    HouseMaterials materials;
    glm::vec2 groundMin{0.0f};
    glm::vec2 groundMax{0.0f};
    std::string groundMaterial;
    std::vector<std::string> errors;  // "file: field: expected ..."
};

// The houses of the game's levels, registered with the Gameplay scene under these names.
inline constexpr const char* kHollowHouseName = "hollow";
inline constexpr const char* kHollowHouseAsset = "data/house.json";
inline constexpr const char* kTestHouseName = "test";
inline constexpr const char* kTestHouseAsset = "data/testhouse.json";

// Reads a house description. Whatever is malformed is reported and left out (a bad material falls
// back to plain grey); the rest still builds.
HouseData ParseHouseData(std::string_view text, std::string_view sourceName);
HouseData LoadHouseData(const std::filesystem::path& file);

// Which lists a content file may hold: a house holds every kind; a level adds the kinds that
// belong to one level only (no rooms, walls or the house's lockable doors).
enum class HouseContentScope { House, Level };

// Reads the record lists of `scope` from `item` into `content`, each record checked against the
// file's materials; the level lists are all optional. Used by the house and the level readers.
void ReadHouseContent(DataReader& reader, const DataItem& item, const HouseMaterials& materials, float wallHeight,
                      HouseContentScope scope, HouseContent& content);
// The "materials" object of a file; an absent one is reported only when required.
void ReadHouseMaterials(DataReader& reader, const DataItem& item, bool required, HouseMaterials& materials);

}  // namespace hh
