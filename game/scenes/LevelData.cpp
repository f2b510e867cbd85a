/*
 * Turns level JSON into a LevelDataSet that holds the requested number of levels whatever the
 * input looks like. LoadLevelData reads the file and passes its text to ParseLevelData, which
 * checks the top of the document and hands each array entry to ReadLevel. Problems don't stop the
 * load: a rejected value leaves its field at the default, and a message goes into the set's error
 * list, which one Reader shares across the whole parse. Callers therefore learn of bad data from
 * the errors, not from an exception or an empty result.
 */
#include "game/scenes/LevelData.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hh {
namespace {

using nlohmann::json;

// Checked access to JSON values. The readers that return bool write to their output only on
// success, so a default already in the output survives bad input.
class Reader {
public:
    Reader(std::string_view source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}

    // The field is the full path to the value, giving lines such as "data.json: levels[0].timer:
    // expected a number of at least 1".
    void Error(const std::string& field, const std::string& expected) {
        errors_.push_back(source_ + ": " + field + ": expected " + expected);
    }

    bool Vector(const json& value, const std::string& field, glm::vec3& out) {
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Error(field, "an array of 3 numbers");
            return false;
        }
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }

    bool Text(const json& object, const char* key, const std::string& field, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
            Error(field + "." + key, "a non-empty text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // The minimum itself is accepted. The message prints it cut to a whole number, so pass whole
    // minimums, as the callers do with 1 and -360.
    bool Number(const json& object, const char* key, const std::string& field, float& out, float minimum) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_number() || it->get<double>() < minimum) {
            Error(field + "." + key, "a number of at least " + std::to_string(static_cast<int>(minimum)));
            return false;
        }
        out = it->get<float>();
        return true;
    }

    // An absent key means the level has no such volume and is not an error; a key that is present
    // but malformed is reported and also yields nullopt.
    std::optional<VolumeData> Volume(const json& level, const char* key, const std::string& field) {
        const auto it = level.find(key);
        if (it == level.end()) return std::nullopt;
        const std::string volumeField = field + "." + key;
        VolumeData volume;
        // A value that isn't an object gives end() for both lookups, so the one check below covers
        // it as well as a missing member.
        const auto position = it->is_object() ? it->find("position") : it->end();
        const auto size = it->is_object() ? it->find("size") : it->end();
        if (position == it->end() || size == it->end()) {
            Error(volumeField, "an object with a position and a size");
            return std::nullopt;
        }
        if (!Vector(*position, volumeField + ".position", volume.position)) return std::nullopt;
        if (!Vector(*size, volumeField + ".size", volume.size)) return std::nullopt;
        if (volume.size.x <= 0 || volume.size.y <= 0 || volume.size.z <= 0) {
            Error(volumeField + ".size", "three sizes above 0");
            return std::nullopt;
        }
        return volume;
    }

    // The array itself is required but may be empty. A bad item is dropped and the rest keep their
    // order, so an index in an error counts items in the file, not in the output.
    void Placed(const json& level, const char* key, const std::string& field, std::vector<PlacedObjectData>& out) {
        const auto it = level.find(key);
        if (it == level.end() || !it->is_array()) {
            Error(field + "." + key, "an array of objects");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& item = (*it)[i];
            const std::string itemField = field + "." + key + "[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                Error(itemField, "an object with a name and a position");
                continue;
            }
            PlacedObjectData placed;
            // Name and position are both checked before the item is dropped, so one pass reports
            // both mistakes.
            const bool named = Text(item, "name", itemField, placed.name);
            const auto position = item.find("position");
            const bool placedOk = position != item.end() && Vector(*position, itemField + ".position", placed.position);
            // Vector reports a malformed position itself but isn't reached when the key is absent,
            // so that case needs its own message.
            if (position == item.end()) Error(itemField + ".position", "an array of 3 numbers");
            if (named && placedOk) out.push_back(std::move(placed));
        }
    }

private:
    std::string source_;
    // Refers to the list inside the set being built, so the set must outlive the reader.
    std::vector<std::string>& errors_;
};

// Fields are read independently: one failure leaves that field at its default and reading goes on.
// Only a level that isn't an object ends it early.
LevelData ReadLevel(const json& level, const std::string& field, Reader& reader) {
    LevelData data;
    if (!level.is_object()) {
        reader.Error(field, "an object");
        return data;
    }
    const auto number = level.find("number");
    // 1.0 is refused here, because the JSON library stores it as a floating-point number.
    if (number == level.end() || !number->is_number_integer()) reader.Error(field + ".number", "a whole number");
    else data.number = number->get<int>();
    const auto time = level.find("levelTime");
    if (time == level.end() || !time->is_number() || time->get<double>() < 0.0)
        reader.Error(field + ".levelTime", "a number of seconds, 0 or more");
    else data.levelTime = time->get<float>();
    reader.Number(level, "timer", field, data.timer, 1.0f);
    const auto objective = level.find("objective");
    // Unlike the values read through Text, the objective may be empty.
    if (objective == level.end() || !objective->is_string()) reader.Error(field + ".objective", "a text");
    else data.objective = objective->get<std::string>();
    const auto spawn = level.find("spawn");
    // The contains check must come first: the [] on a const object below requires the key to
    // exist.
    if (spawn == level.end() || !spawn->is_object() || !spawn->contains("position")) {
        reader.Error(field + ".spawn", "an object with a position and a yaw");
    } else {
        reader.Vector((*spawn)["position"], field + ".spawn.position", data.spawnPosition);
        reader.Number(*spawn, "yaw", field + ".spawn", data.spawnYaw, -360.0f);
    }
    data.openable = reader.Volume(level, "openable", field);
    data.finish = reader.Volume(level, "finish", field);
    reader.Placed(level, "objects", field, data.objects);
    reader.Placed(level, "environment", field, data.environment);
    const auto path = level.find("path");
    if (path == level.end() || !path->is_object()) {
        reader.Error(field + ".path", "an object with a name and waypoints");
    } else {
        reader.Text(*path, "name", field + ".path", data.pathName);
        const auto points = path->find("waypoints");
        if (points == path->end() || !points->is_array()) {
            reader.Error(field + ".path.waypoints", "an array of positions");
        } else {
            for (std::size_t i = 0; i < points->size(); ++i) {
                glm::vec3 p;
                // p has no value until Vector succeeds, so a bad waypoint is skipped and its
                // neighbours become consecutive in the path.
                if (reader.Vector((*points)[i], field + ".path.waypoints[" + std::to_string(i) + "]", p))
                    data.waypoints.push_back(p);
            }
        }
    }
    reader.Text(level, "openButton", field, data.openButton);
    return data;
}

}  // namespace

// levelCount must not be negative, since it is converted to an unsigned size for the resize.
LevelDataSet ParseLevelData(std::string_view text, std::string_view sourceName, int levelCount) {
    LevelDataSet set;
    set.levels.resize(static_cast<std::size_t>(levelCount));
    // Numbered up front so that the early returns below, and levels the file lacks, still carry
    // their 1-based number.
    for (int i = 0; i < levelCount; ++i) set.levels[static_cast<std::size_t>(i)].number = i + 1;
    Reader reader(sourceName, set.errors);

    // With exceptions turned off, malformed text comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reader.Error("(file)", "valid JSON");
        return set;
    }
    const auto levels = root.is_object() ? root.find("levels") : root.end();
    if (!root.is_object() || levels == root.end() || !levels->is_array()) {
        reader.Error("levels", "an array of " + std::to_string(levelCount) + " levels");
        return set;
    }
    // The house is optional: without the key the set keeps its default silently, while an empty or
    // non-text value is reported.
    if (const auto house = root.find("house"); house != root.end()) {
        if (house->is_string() && !house->get<std::string>().empty())
            set.house = house->get<std::string>();
        else
            reader.Error("house", "the name of a house");
    }
    // A wrong count is reported but not fatal. With levelCount 3, a file of 5 has its first three
    // read, and a file of 2 leaves the third level with just its number.
    if (static_cast<int>(levels->size()) != levelCount)
        reader.Error("levels", std::to_string(levelCount) + " levels, found " + std::to_string(levels->size()));
    for (std::size_t i = 0; i < levels->size() && static_cast<int>(i) < levelCount; ++i) {
        const std::string field = "levels[" + std::to_string(i) + "]";
        LevelData data = ReadLevel((*levels)[i], field, reader);
        // Position decides the number: levels[2] claiming 5 is reported as "expected 3" and stored
        // as 3. This has to happen before the move below, which overwrites the number set earlier.
        if (data.number != static_cast<int>(i) + 1) {
            reader.Error(field + ".number", std::to_string(i + 1));
            data.number = static_cast<int>(i) + 1;
        }
        set.levels[i] = std::move(data);
    }
    return set;
}

LevelDataSet LoadLevelData(const std::filesystem::path& file, int levelCount) {
    std::ifstream in(file);
    if (!in) {
        // Parsing an empty level list yields the usual numbered default levels; assign then
        // replaces the count error that causes with the real reason.
        LevelDataSet set = ParseLevelData("{\"levels\": []}", file.string(), levelCount);
        set.errors.assign(1, file.string() + ": (file): expected a readable level data file");
        return set;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which the parser then reports as invalid JSON.
    text << in.rdbuf();
    return ParseLevelData(text.str(), file.string(), levelCount);
}

}  // namespace hh
