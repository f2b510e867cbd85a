/*
 * Turns level data in JSON, from a string or from a file, into a LevelDataSet. Both entry points
 * build a DataReader and pass it to ReadLevels, which makes one slot per expected level, reads the
 * shared materials and then has ReadLevel fill each slot from the record at the same index. The
 * reader gathers complaints along the way and they leave in the set's errors, so a caller gets
 * levelCount slots even from a broken file and must look at the errors to tell.
 */
#include "game/scenes/LevelData.h"

#include "platform/data/DataReader.h"

namespace hh {
namespace {

// The level file's complaints name what was expected without quoting what was found.
constexpr DataReaderOptions kLevelReading{.quoteFound = false};

const DataRule kRequired{.required = true};

// Uses &= rather than &&, so the position is still read after a bad name and both complaints come
// out of one pass.
bool ReadPlaced(DataReader& reader, const DataItem& item, PlacedObjectData& placed) {
    bool ok = reader.Read(item, "name", placed.name, kRequired);
    ok &= reader.Read(item, "position", placed.position, kRequired);  // metres
    return ok;
}

// A box-shaped volume of positive size; none when absent or broken (reported).
std::optional<VolumeData> ReadVolume(DataReader& reader, const DataItem& level, const char* key) {
    const std::optional<DataItem> item = reader.Object(level, key, {.expected = "an object with a position and a size"});
    if (!item) return std::nullopt;
    VolumeData volume;
    if (!reader.Read(*item, "position", volume.position, kRequired) || !reader.Read(*item, "size", volume.size, kRequired))
        return std::nullopt;
    // One flat side is enough to refuse the volume: a size of (2, 0, 1) is reported and gives
    // none.
    if (volume.size.x <= 0 || volume.size.y <= 0 || volume.size.z <= 0) {
        reader.Error(item->FieldPath("size"), "three sizes above 0");
        return std::nullopt;
    }
    return volume;
}

// The results of the single reads are not checked, so one bad field does not keep the later ones
// from being read and reported.
LevelData ReadLevel(DataReader& reader, const DataItem& level, const HouseMaterials& materials) {
    LevelData data;
    reader.Read(level, "number", data.number, kRequired);
    reader.Read(level, "levelTime", data.levelTime,
                {.required = true, .atLeast = 0, .expected = "a number of seconds, 0 or more"});
    reader.Read(level, "timer", data.timer, {.required = true, .atLeast = 1});  // seconds
    // The key must be there, but its text may be empty.
    reader.Read(level, "objective", data.objective, {.required = true, .mayBeEmpty = true});
    if (const std::optional<DataItem> spawn =
            reader.Object(level, "spawn", {.required = true, .expected = "an object with a position and a yaw"})) {
        reader.Read(*spawn, "position", data.spawnPosition, kRequired);           // metres, on the floor
        reader.Read(*spawn, "yaw", data.spawnYaw, {.required = true, .atLeast = -360});  // degrees
    }
    data.openable = ReadVolume(reader, level, "openable");
    data.finish = ReadVolume(reader, level, "finish");
    const DataRule placedList{.required = true, .expected = "an array of objects"};
    const auto placed = [&](const DataItem& item, PlacedObjectData& out) { return ReadPlaced(reader, item, out); };
    reader.ReadRecords(level, "objects", data.objects, placedList, placed);
    reader.ReadRecords(level, "environment", data.environment, placedList, placed);
    if (const std::optional<DataItem> path =
            reader.Object(level, "path", {.required = true, .expected = "an object with a name and waypoints"})) {
        reader.Read(*path, "name", data.pathName, kRequired);
        reader.ReadList(*path, "waypoints", data.waypoints, {.required = true, .expected = "an array of positions"});
    }
    reader.Read(level, "openButton", data.openButton, kRequired);
    // A level holds no walls, so no wall height applies to its records.
    ReadHouseContent(reader, level, materials, 0.0f, HouseContentScope::Level, data.content);
    return data;
}

LevelDataSet ReadLevels(DataReader reader, int levelCount) {
    LevelDataSet set;
    // levelCount must not be negative, since the cast would turn it into a huge size.
    set.levels.resize(static_cast<std::size_t>(levelCount));
    // Numbered before reading, so a slot that no record fills still has its number: with
    // levelCount 3 and two records, the last slot stays otherwise default and is number 3.
    for (int i = 0; i < levelCount; ++i) set.levels[static_cast<std::size_t>(i)].number = i + 1;
    if (const std::optional<DataItem> root = reader.Root("an object with the house and its levels")) {
        reader.Read(*root, "house", set.house, {.expected = "the name of a house"});
        // Must come before the levels, because ReadLevel is given these materials for each level's
        // records.
        ReadHouseMaterials(reader, *root, false, set.materials);
        const std::string allLevels = "an array of " + std::to_string(levelCount) + " levels";
        const nlohmann::json* levels = root->Has("levels") ? &root->Value().at("levels") : nullptr;
        // A wrong count is reported but does not stop the reading.
        if (levels && levels->is_array() && static_cast<int>(levels->size()) != levelCount)
            reader.Error("levels", std::to_string(levelCount) + " levels, found " + std::to_string(levels->size()));
        reader.ForEachRecord(*root, "levels", {.required = true, .expected = allLevels}, [&](const DataItem& item) {
            const std::size_t index = item.Index();
            // Records past the expected count are dropped here; storing them would write beyond
            // the end of set.levels.
            if (static_cast<int>(index) >= levelCount) return;
            LevelData data = ReadLevel(reader, item, set.materials);
            // Keeps levels[i].number equal to i + 1: a third record (index 2) that says 5 is
            // reported and stored as 3.
            if (data.number != static_cast<int>(index) + 1) {
                reader.Error(item.FieldPath("number"), std::to_string(index + 1));
                data.number = static_cast<int>(index) + 1;
            }
            set.levels[index] = std::move(data);
        });
    }
    // Taken last, so that complaints from the materials and all the levels are included.
    set.errors = reader.TakeErrors();
    return set;
}

}  // namespace

LevelDataSet ParseLevelData(std::string_view text, std::string_view sourceName, int levelCount) {
    return ReadLevels(DataReader::FromText(text, std::string(sourceName), kLevelReading), levelCount);
}

LevelDataSet LoadLevelData(const std::filesystem::path& file, int levelCount) {
    return ReadLevels(DataReader::FromFile(file, "a readable level data file", kLevelReading), levelCount);
}

}  // namespace hh
