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

class CarryInteraction;
class GameObject;
class Scene;
class Transform;

// The house the levels are played in, as data/house.json describes it. Plan coordinates are
// [x, z] on the ground (y = 0 is the floor); yaws are in degrees, positive turning +Z towards +X.
struct HouseMaterialData {
    glm::vec4 colour{1.0f};  // sRGB; an alpha below 1 is see-through (glass)
    glm::vec3 emission{0.0f};
    float specular = 0.0f;
    float smoothness = 0.5f;
};

// A floor (and ceiling) of one room; only drawn, the ground carries everybody.
struct HouseRoomData {
    std::string name;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    std::string floor;
    std::string ceiling;  // empty: open to the sky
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
    std::string material;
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
    float mass = 1.0f;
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

struct HouseMoonData {
    glm::vec3 colour{0.5f, 0.55f, 0.8f};
    float intensity = 0.1f;
    float pitch = 40.0f;  // down from level
    float yaw = 0.0f;
};

struct HouseData {
    std::string name;
    float wallHeight = 3.0f;
    float wallThickness = 0.2f;
    glm::vec3 ambient{0.03f};
    std::optional<glm::vec3> fogColour;
    float fogDensity = 0.0f;
    HouseMoonData moon;
    std::map<std::string, HouseMaterialData> materials;
    glm::vec2 groundMin{0.0f};
    glm::vec2 groundMax{0.0f};
    std::string groundMaterial;
    std::vector<HouseRoomData> rooms;
    std::vector<HouseWallData> walls;
    std::vector<HouseDoorData> doors;
    // In the order they are created: the scene's open button opens the last one's doors.
    std::vector<HouseOpenerData> openers;
    std::vector<HouseFurnitureData> furniture;
    std::vector<HousePropData> props;
    std::vector<HouseLampData> lamps;
    std::vector<std::string> errors;  // "file: field: expected ..."
};

// The house of the game's levels, registered with the Gameplay scene under this name.
inline constexpr const char* kHollowHouseName = "hollow";
inline constexpr const char* kHollowHouseAsset = "data/house.json";

// Reads a house description. Whatever is malformed is reported and left out (a bad material falls
// back to plain grey); the rest still builds.
HouseData ParseHouseData(std::string_view text, std::string_view sourceName);
HouseData LoadHouseData(const std::filesystem::path& file);

// Places the house into the scene under one "House" object that carries the house registry:
// ground, floors and ceilings, walls with their doorways and windows, the nine doors standing
// open, the door openers, furniture, lamps with their lights and switches, carriable props, the
// moonlight, and the dark of the night when the scene is drawn.
void BuildHouse(Scene& scene, const HouseData& house);

// Makes the house builders of this file known to the Gameplay scene ("hollow" reads
// data/house.json each time the scene is built). Safe to call more than once.
void RegisterHouses();

// Gives the player the house's carry interaction on its view, bound to the game's rule about
// what the player picks up (ApplyHideArrowRule).
CarryInteraction& AttachCarryInteraction(GameObject& player, Transform& view);

// The arrow's rule for carried props: a prop named like the level's first objective hides the
// player's direction arrow.
void ApplyHideArrowRule(const GameObject& picked);

}  // namespace hh
