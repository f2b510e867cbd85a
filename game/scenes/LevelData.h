#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/scenes/HouseData.h"

namespace hh {

// The per-level content of the Gameplay scene, as the level data file describes it.
struct PlacedObjectData {
    std::string name;
    glm::vec3 position{0.0f};
};

// A box-shaped volume of the level: where the open-able object or the finish point stands.
struct VolumeData {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

struct LevelData {
    int number = 0;
    float levelTime = 0.0f;
    float timer = 0.0f;       // the countdown's starting seconds
    std::string objective;    // the briefing's text
    glm::vec3 spawnPosition{0.0f};
    float spawnYaw = 0.0f;
    std::optional<VolumeData> openable;
    std::optional<VolumeData> finish;
    std::vector<PlacedObjectData> objects;
    std::vector<PlacedObjectData> environment;
    std::string pathName;
    std::vector<glm::vec3> waypoints;
    std::string openButton;
    // The level's own records (furniture, props, lamps, door openers, characters), shown only
    // while the level is played.
    HouseContent content;
};

struct LevelDataSet {
    std::string house = kTestHouseName;  // which house the levels are laid out in
    std::vector<LevelData> levels;    // always kLevelCount entries, level n at index n - 1
    HouseMaterials materials;         // what the levels' own records are drawn with
    std::vector<std::string> errors;  // "file: field: what was expected"
};

// Reads the level data. Whatever is malformed is reported and left empty; the rest still loads, so
// a damaged file costs the broken levels their content but never the game.
LevelDataSet LoadLevelData(const std::filesystem::path& file, int levelCount);
LevelDataSet ParseLevelData(std::string_view text, std::string_view sourceName, int levelCount);

}  // namespace hh
