// Reading a house description: the house's own settings (walls, sky, ground, materials) and its
// record lists, one reader per record kind, all on the one data reader.
#include "game/scenes/HouseData.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "platform/data/DataReader.h"

namespace hh {
namespace {

// What every record of a file is read against.
struct HouseReading {
    // Both references are borrowed, so a reading must not outlive the reader or the materials it
    // was made with. The materials have to be filled before any record is read, or every material
    // name would be reported as unknown.
    DataReader& reader;
    const HouseMaterials& materials;
    float wallHeight = 3.0f;  // metres; the walls' own height when they give none
};

// The rules most fields share. kPlan and kPoint only add the wording for what was expected; a plan
// position is a two-part vector whose y holds the world's z.
const DataRule kRequired{.required = true};
const DataRule kPlan{.required = true, .expected = "a plan position [x, z]"};
const DataRule kPoint{.required = true, .expected = "a position [x, y, z]"};

// A size of three lengths above 0.
bool ReadSize(DataReader& reader, const DataItem& item, const char* key, glm::vec3& out) {
    // The value lands in out before its sizes are checked, so after a false return out may hold a
    // size of 0 or less. Callers must then drop the record or the box they were filling.
    if (!reader.Read(item, key, out, {.required = true, .expected = "a size [x, y, z]"})) return false;
    if (out.x > 0 && out.y > 0 && out.z > 0) return true;
    reader.Error(item.FieldPath(key), "three sizes above 0");
    return false;
}

// A reference to a material of the file; an unknown one is reported and drawn plain grey, so it
// never costs the record.
void ReadMaterialName(HouseReading& reading, const DataItem& item, const char* key, std::string& out, bool required) {
    // Read into a local first, so that an unknown name never reaches out and the record keeps the
    // value it had.
    std::string name;
    if (!reading.reader.Read(item, key, name, {.required = required}) || name.empty()) return;
    // The message lists every material the file defines, which makes a misspelt name easy to spot.
    // With oak and brick defined, a record asking for "oka" is told both names and its own.
    if (reading.materials.count(name) == 0) {
        std::string known;
        for (const auto& [materialName, material] : reading.materials)
            known += (known.empty() ? "" : ", ") + materialName;
        reading.reader.Error(item.FieldPath(key), "one of the materials (" + known + "), found \"" + name + "\"");
        return;
    }
    out = name;
}

// The results are joined with &= rather than &&, so a failed field does not stop the later ones
// from being read and one pass can report several mistakes in a record. The other record readers
// here follow the same pattern.
bool ReadRoom(HouseReading& reading, const DataItem& item, HouseRoomData& room) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", room.name, kRequired);
    ok &= reader.Read(item, "min", room.min, kPlan);
    ok &= reader.Read(item, "max", room.max, kPlan);
    // Corners are compared only once both were read. Equal coordinates are refused too: min [0, 0]
    // with max [4, 0] has no depth in z, which is the y of the plan vector.
    if (ok && (room.max.x <= room.min.x || room.max.y <= room.min.y)) {
        reader.Error(item.FieldPath("max"), "a corner beyond min in both x and z");
        ok = false;
    }
    // Material names stay out of ok: a wrong one is reported, but the room is kept.
    ReadMaterialName(reading, item, "floor", room.floor, true);
    ReadMaterialName(reading, item, "ceiling", room.ceiling, false);
    ReadMaterialName(reading, item, "walls", room.walls, false);
    return ok;
}

// An opening must lie within its wall's length and below its top.
bool ReadOpening(HouseReading& reading, const DataItem& item, float wallLength, float wallHeight,
                 HouseOpeningData& opening) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "at", opening.at, {.required = true, .atLeast = 0});        // metres along
    ok &= reader.Read(item, "width", opening.width, {.required = true, .above = 0});       // metres
    ok &= reader.Read(item, "height", opening.height, {.required = true, .above = 0});     // metres
    ok &= reader.Read(item, "sill", opening.sill, {.atLeast = 0});                         // metres up
    ReadMaterialName(reading, item, "glass", opening.glass, false);
    // The checks below do arithmetic on at, width, height and sill, so they run only when all four
    // were read properly.
    if (!ok) return false;
    // An opening's "at" is its centre, measured along the wall from its start. At 2 m and 1 m wide
    // it spans 1.5 to 2.5 m, which fits a 2.5 m wall exactly but not one of 2.4 m.
    const float start = opening.at - opening.width * 0.5f;
    const float end = opening.at + opening.width * 0.5f;
    if (start < 0.0f || end > wallLength) {
        reader.Error(item.Path(), "an opening within the wall's " + DataReader::Format(wallLength) + " m, found " +
                                      DataReader::Format(start) + " to " + DataReader::Format(end) + " m");
        return false;
    }
    // The top is the sill plus the height: a window 1.2 m high on a sill of 0.9 m ends at 2.1 m.
    // Reaching exactly the wall's top is allowed.
    if (opening.sill + opening.height > wallHeight) {
        reader.Error(item.FieldPath("height"), "an opening no higher than the wall's " + DataReader::Format(wallHeight) +
                                                   " m, found its top at " +
                                                   DataReader::Format(opening.sill + opening.height) + " m");
        return false;
    }
    return true;
}

// The wall's own fields come first, because its openings are checked against its length and
// height. A wall that fails returns before its openings are looked at.
bool ReadWall(HouseReading& reading, const DataItem& item, HouseWallData& wall) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", wall.name, kRequired);
    ok &= reader.Read(item, "from", wall.from, kPlan);
    ok &= reader.Read(item, "to", wall.to, kPlan);
    ok &= reader.Read(item, "height", wall.height, {.above = 0});        // metres
    ok &= reader.Read(item, "thickness", wall.thickness, {.above = 0});  // metres
    ReadMaterialName(reading, item, "material", wall.material, true);
    // Worked out even when a corner failed to read, but used only after ok has been checked.
    // Corners at the same point give a length of 0, which leaves the wall no direction to run in.
    const float length = glm::length(wall.to - wall.from);
    if (ok && length <= 0.0f) {
        reader.Error(item.FieldPath("to"), "a corner apart from 'from'");
        ok = false;
    }
    if (!ok) return false;
    // A height not above 0 means the wall gave none, and the house's wall height applies. This
    // local is what openings are checked against; wall.height itself is left as read.
    const float height = wall.height > 0.0f ? wall.height : reading.wallHeight;
    // A refused opening costs only itself, not the wall around it.
    reader.ReadRecords(item, "openings", wall.openings, {}, [&](const DataItem& entry, HouseOpeningData& opening) {
        return ReadOpening(reading, entry, length, height, opening);
    });
    // Sorted by centre so that the overlap check can compare neighbours only. If an opening clears
    // the one before it, no later opening can reach back past it without overlapping it as well.
    std::sort(wall.openings.begin(), wall.openings.end(),
              [](const HouseOpeningData& a, const HouseOpeningData& b) { return a.at < b.at; });
    for (std::size_t j = 1; j < wall.openings.size(); ++j) {
        const HouseOpeningData& a = wall.openings[j - 1];
        const HouseOpeningData& b = wall.openings[j];
        // Openings that merely touch are accepted. With centres at 1.0 and 1.8 m and widths of 1.0
        // and 0.8 m, the first ends at 1.5 m and the second starts at 1.4 m, so the second is
        // reported and removed.
        if (a.at + a.width * 0.5f > b.at - b.width * 0.5f) {
            reader.Error(item.FieldPath("openings"), "openings apart from each other, found two overlapping at " +
                                                         DataReader::Format(a.at) + " and " +
                                                         DataReader::Format(b.at) + " m");
            wall.openings.erase(wall.openings.begin() + static_cast<std::ptrdiff_t>(j));
            // The next opening has moved into index j, so stepping back lets the loop's increment
            // check it against the same kept neighbour. Since j is at least 1 here, the unsigned
            // index cannot wrap.
            --j;
        }
    }
    return true;
}

bool ReadDoor(HouseReading& reading, const DataItem& item, HouseDoorData& door) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", door.name, kRequired);
    // The door's type comes from its object name, so the lookup waits for a name that was read. A
    // name that belongs to no door type costs the record, because the type is what ReadDoors tells
    // doors apart by.
    if (ok) {
        const std::optional<DoorType> type = DoorTypeFromObjectName(door.name);
        if (type) {
            door.type = *type;
        } else {
            reader.Error(item.FieldPath("name"),
                         "one of the house's doors (" + DoorObjectNameList() + "), found \"" + door.name + "\"");
            ok = false;
        }
    }
    ok &= reader.Read(item, "hinge", door.hinge, kPlan);
    ok &= reader.Read(item, "yaw", door.yaw, kRequired);                                // degrees
    ok &= reader.Read(item, "width", door.width, {.required = true, .above = 0});      // metres
    ok &= reader.Read(item, "height", door.height, {.required = true, .above = 0});    // metres
    ok &= reader.Read(item, "locked", door.locked);
    // kPoint is a required rule, so the field is read only when present; otherwise each door
    // without a key would be reported. A key that cannot be read leaves door.key unset and the
    // door itself stands.
    if (item.Has("key")) {
        glm::vec3 key(0.0f);
        if (reader.Read(item, "key", key, kPoint)) door.key = key;
    }
    ReadMaterialName(reading, item, "material", door.material, true);
    return ok;
}

// The nine lockable doors: each once. A house that lists doors must list all nine; one without
// the list (the test house) has none.
void ReadDoors(HouseReading& reading, const DataItem& parent, const DataRule& rule, HouseContent& content) {
    DataReader& reader = reading.reader;
    // The table marks doors as not required in a house, so a missing list ends here. Going on
    // would report all nine doors as missing.
    if (!parent.Has("doors") && !rule.required) return;
    // Keeps the path of the record that first placed each type, so that a repeat can be reported
    // together with the record it clashes with. The first one wins.
    std::map<DoorType, std::string> placed;
    reader.ReadRecords(parent, "doors", content.doors, rule, [&](const DataItem& item, HouseDoorData& door) {
        if (!ReadDoor(reading, item, door)) return false;
        if (const auto earlier = placed.find(door.type); earlier != placed.end()) {
            reader.Error(item.FieldPath("name"),
                         "each door once, found \"" + door.name + "\" again after " + earlier->second);
            return false;
        }
        // Noted only after the record has passed both checks. A door whose record was refused
        // therefore also appears in the list of missing doors below, unless another record places
        // it.
        placed[door.type] = item.Path();
        return true;
    });
    std::string missing;
    // Walks the door types by number, which relies on their values running from 0 to
    // kDoorTypeCount - 1 without gaps. Missing doors are reported but those already read stay in
    // the content.
    for (int t = 0; t < kDoorTypeCount; ++t)
        if (placed.count(static_cast<DoorType>(t)) == 0)
            missing += (missing.empty() ? "" : ", ") + std::string(DoorObjectName(static_cast<DoorType>(t)));
    if (!missing.empty()) reader.Error("doors", "every door of the house, missing " + missing);
}

bool ReadOpener(HouseReading& reading, const DataItem& item, HouseOpenerData& opener) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", opener.name, kRequired);
    ok &= reader.Read(item, "center", opener.center, kPlan);
    ok &= reader.Read(item, "yaw", opener.yaw, kRequired);                              // degrees
    ok &= reader.Read(item, "width", opener.width, {.required = true, .above = 0});    // metres, both leaves
    ok &= reader.Read(item, "height", opener.height, {.required = true, .above = 0});  // metres
    ok &= reader.Read(item, "openAngle", opener.openAngle, kRequired);                  // degrees
    ok &= reader.Read(item, "mainDoor", opener.mainDoor);
    ok &= reader.Read(item, "sweeps", opener.sweeps);
    ReadMaterialName(reading, item, "material", opener.material, true);
    // The volume is optional, but a broken one costs the opener. It is filled in a local box and
    // handed over only when both centre and size are good, so an opener never carries half a
    // volume.
    if (const std::optional<DataItem> volume = reader.Object(item, "volume")) {
        HouseVolumeData box;
        const bool read = reader.Read(*volume, "center", box.center) && ReadSize(reader, *volume, "size", box.size);
        if (read) opener.volume = box;
        ok &= read;
    } else {
        // No object came back, either because the field is absent or because it is not an object.
        // Has tells the two apart: an absent volume is fine, a malformed one refuses the opener.
        ok &= !item.Has("volume");
    }
    return ok;
}

bool ReadFurniture(HouseReading& reading, const DataItem& item, HouseFurnitureData& piece) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", piece.name, kRequired);
    ok &= reader.Read(item, "position", piece.position, kPoint);
    // Unlike the shape and the material, the size decides whether the piece is kept.
    ok &= ReadSize(reader, item, "size", piece.size);
    ok &= reader.Read(item, "yaw", piece.yaw);  // degrees
    ok &= reader.Read(item, "solid", piece.solid);
    ok &= reader.Read(item, "tag", piece.tag);
    // An unknown shape is reported and drawn as a box.
    reader.ReadChoice(item, "shape", piece.shape,
                      {{"box", HouseShape::Box}, {"cylinder", HouseShape::Cylinder}, {"sphere", HouseShape::Sphere}});
    ReadMaterialName(reading, item, "material", piece.material, true);
    return ok;
}

bool ReadProp(HouseReading& reading, const DataItem& item, HousePropData& prop) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", prop.name, kRequired);
    ok &= reader.Read(item, "position", prop.position, kPoint);
    ok &= ReadSize(reader, item, "size", prop.size);
    ok &= reader.Read(item, "mass", prop.mass, {.above = 0});  // kilograms
    ReadMaterialName(reading, item, "material", prop.material, true);
    return ok;
}

bool ReadLamp(HouseReading& reading, const DataItem& item, HouseLampData& lamp) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", lamp.name, kRequired);
    ok &= reader.Read(item, "position", lamp.position, kPoint);
    ok &= reader.ReadColour(item, "colour", lamp.colour, kRequired);
    ok &= reader.Read(item, "intensity", lamp.intensity, {.required = true, .atLeast = 0});
    ok &= reader.Read(item, "range", lamp.range, {.required = true, .above = 0});  // metres
    ok &= reader.Read(item, "on", lamp.on);
    ReadMaterialName(reading, item, "shade", lamp.shade, true);
    // A broken switch is reported and left out; the lamp still stands.
    if (const std::optional<DataItem> entry = reader.Object(item, "switch")) {
        // The switch goes to the lamp only when its position and yaw both read well. Its yaw may
        // be left out, its position may not.
        HouseSwitchData lightSwitch;
        if (reader.Read(*entry, "position", lightSwitch.position, kPoint) &&
            reader.Read(*entry, "yaw", lightSwitch.yaw))  // degrees
            lamp.lightSwitch = lightSwitch;
    }
    return ok;
}

bool ReadCharacter(HouseReading& reading, const DataItem& item, HouseCharacterData& character) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", character.name, kRequired);
    ok &= reader.Read(item, "kind", character.kind, kRequired);
    ok &= reader.Read(item, "position", character.position, kPoint);
    ok &= reader.Read(item, "yaw", character.yaw);  // degrees
    return ok;
}

bool ReadEvent(HouseReading& reading, const DataItem& item, HouseEventData& event) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", event.name, kRequired);
    // The trigger has to be known before the fields below, since it decides which of them are
    // read.
    ok &= reader.ReadChoice(item, "when", event.when,
                            {{"enter", HouseEventData::When::Enter}, {"start", HouseEventData::When::Start}},
                            {.required = true});
    // Only an event set off by entering needs a place. For one that runs at the start, position
    // and size are not read, so the file may leave them out.
    if (event.when == HouseEventData::When::Enter) {
        ok &= reader.Read(item, "position", event.position, kPoint);
        // The size may be left out, but a given one needs all three lengths above 0: [2, 0, 2] is
        // reported and costs the event.
        if (reader.Read(item, "size", event.size) && (event.size.x <= 0 || event.size.y <= 0 || event.size.z <= 0)) {
            reader.Error(item.FieldPath("size"), "three sizes above 0");  // metres
            ok = false;
        }
    }
    // The result is not joined into ok, so a negative delay is reported without losing the event.
    reader.Read(item, "delay", event.delay, {.atLeast = 0});  // seconds
    ok &= reader.Read(item, "target", event.target, kRequired);
    ok &= reader.Read(item, "call", event.call, kRequired);
    return ok;
}

// The record's "door": one of the nine door types by name.
bool ReadDoorTypeField(DataReader& reader, const DataItem& item, DoorType& type) {
    // Expects the short type name, such as "Main", where ReadDoor expects the door's object name.
    // The match is exact, including case, and type is left untouched when nothing matches.
    std::string door;
    if (!reader.Read(item, "door", door, kRequired)) return false;
    for (int t = 0; t < kDoorTypeCount; ++t) {
        if (door != DoorTypeName(static_cast<DoorType>(t))) continue;
        type = static_cast<DoorType>(t);
        return true;
    }
    // These names are written out by hand, so a change to the door types must be repeated here for
    // the message to stay true.
    reader.Error(item.FieldPath("door"), "a door type (Main, Back, Room1, Room2, Room3, Bathroom, "
                                         "GlassDoor1, GlassDoor2, GarageDoor), found \"" + door + "\"");
    return false;
}

bool ReadKey(HouseReading& reading, const DataItem& item, HouseKeyData& key) {
    DataReader& reader = reading.reader;
    bool ok = ReadDoorTypeField(reader, item, key.door);
    ok &= reader.Read(item, "position", key.position, kPoint);
    return ok;
}

// Wraps the shared door field reader in the signature that ReadKind expects of a record reader.
bool ReadOpenDoor(HouseReading& reading, const DataItem& item, HouseOpenDoorData& open) {
    return ReadDoorTypeField(reading.reader, item, open.door);
}

// A named box of a material: what lifts and bins are made of.
bool ReadMaterialBox(HouseReading& reading, const DataItem& item, std::string& name, glm::vec3& position, glm::vec3& size,
                     std::string& material) {
    // The fields are passed one by one because lifts and bins are separate record types with no
    // common base to fill. Only the material may be wrong without costing the record.
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", name, kRequired);
    ok &= reader.Read(item, "position", position, kPoint);  // the box's centre (a lift's at its lowest)
    ok &= ReadSize(reader, item, "size", size);
    ReadMaterialName(reading, item, "material", material, true);
    return ok;
}

bool ReadLift(HouseReading& reading, const DataItem& item, HouseLiftData& lift) {
    return ReadMaterialBox(reading, item, lift.name, lift.position, lift.size, lift.material);
}

bool ReadBin(HouseReading& reading, const DataItem& item, HouseBinData& bin) {
    return ReadMaterialBox(reading, item, bin.name, bin.position, bin.size, bin.material);
}

// Unlike the doors of ReadDoor, a swing door may have any name and need not state its width,
// height or yaw.
bool ReadSwingDoor(HouseReading& reading, const DataItem& item, HouseSwingDoorData& door) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", door.name, kRequired);
    ok &= reader.Read(item, "hinge", door.hinge, kPlan);
    ok &= reader.Read(item, "yaw", door.yaw);                         // degrees
    ok &= reader.Read(item, "width", door.width, {.above = 0});       // metres
    ok &= reader.Read(item, "height", door.height, {.above = 0});     // metres
    ok &= reader.Read(item, "iceCream", door.iceCream);
    ok &= reader.Read(item, "canOpen", door.canOpen);
    ReadMaterialName(reading, item, "material", door.material, true);
    if (const std::optional<DataItem> volume = reader.Object(item, "volume")) {
        // The size is read only after a good centre. Both go straight into the door's volume,
        // which is fine because a failure here refuses the whole door.
        ok &= reader.Read(*volume, "center", door.volume.center) && ReadSize(reader, *volume, "size", door.volume.size);
    }
    return ok;
}

bool ReadLampState(HouseReading& reading, const DataItem& item, HouseLampStateData& state) {
    DataReader& reader = reading.reader;
    // The lamp's name is not matched against the lamps at this point, so a level can name a lamp
    // of the house, which is not in its own lists.
    bool ok = reader.Read(item, "lamp", state.lamp, kRequired);
    ok &= reader.Read(item, "on", state.on, kRequired);
    return ok;
}

// Only the name and the position decide whether the character is kept. The remaining fields tune
// its behaviour, and their results are left out of ok so that one bad number does not remove it.
bool ReadNpc(HouseReading& reading, const DataItem& item, HouseNpcData& npc) {
    DataReader& reader = reading.reader;
    bool ok = reader.Read(item, "name", npc.name, kRequired);
    ok &= reader.Read(item, "position", npc.position, kPoint);
    reader.Read(item, "yaw", npc.yaw);  // degrees
    reader.Read(item, "body", npc.body);
    reader.Read(item, "faction", npc.faction, {.atLeast = 1, .atMost = 3});
    reader.ReadChoice(item, "behaviour", npc.behaviour,
                      {{"watch", HouseNpcData::Behaviour::Watch},
                       {"patrol", HouseNpcData::Behaviour::Patrol},
                       {"hunt", HouseNpcData::Behaviour::Hunt}});
    reader.ReadList(item, "route", npc.route, {}, {.expected = "a position [x, y, z]"});
    reader.Read(item, "firstWaypoint", npc.firstWaypoint);
    reader.Read(item, "patrolOnce", npc.patrolOnce);
    reader.Read(item, "followOnUse", npc.followOnUse);
    reader.ReadChoice(item, "attack", npc.attack,
                      {{"shot", HouseNpcData::Attack::Shot}, {"melee", HouseNpcData::Attack::Melee}});
    reader.Read(item, "damage", npc.damage, {.atLeast = 0});
    reader.Read(item, "hitPoints", npc.hitPoints, {.above = 0});
    reader.Read(item, "walkSpeed", npc.walkSpeed, {.above = 0});  // metres per second
    reader.Read(item, "runSpeed", npc.runSpeed, {.above = 0});
    reader.Read(item, "pickNextDestDist", npc.pickNextDestDist, {.above = 0});  // metres
    reader.Read(item, "shootRange", npc.shootRange, {.atLeast = 0});  // metres
    reader.Read(item, "attackRange", npc.attackRange, {.atLeast = 0});
    reader.Read(item, "listenRange", npc.listenRange, {.atLeast = 0});
    // Checked after both the behaviour and the route were read. A patrol without waypoints is
    // reported but kept, so code that uses the route must cope with an empty one.
    if (ok && npc.behaviour == HouseNpcData::Behaviour::Patrol && npc.route.empty())
        reader.Error(item.FieldPath("route"), "a route of at least one waypoint for a patrol");
    return ok;
}

// Reads the list `key` of one record kind into its list of `content`.
template <typename Record, std::vector<Record> HouseContent::*List,
          bool (*ReadOne)(HouseReading&, const DataItem&, Record&)>
void ReadKind(HouseReading& reading, const DataItem& parent, const char* key, const DataRule& rule,
              HouseContent& content) {
    // The target list and the record reader are template arguments, so each kind becomes a plain
    // function of one common signature. That is what lets kRecordKinds hold them all as simple
    // pointers.
    reading.reader.ReadRecords(parent, key, content.*List, rule,
                               [&](const DataItem& item, Record& record) { return ReadOne(reading, item, record); });
}

// The record kinds, in the order they are read. A house must have the lists marked required; a
// level may hold the kinds marked for levels, all optional.
struct RecordKind {
    // The key of the list in the file, handed on to read.
    const char* list;
    // Looked at only when a house is read; in a level no kind is required.
    bool requiredInHouse;
    // When false, a level's list of this kind is skipped without being read.
    bool inLevels;
    void (*read)(HouseReading&, const DataItem&, const char*, const DataRule&, HouseContent&);
};

// Doors need checks across the whole list, for repeats and missing ones, which ReadKind cannot
// make. The key is left unnamed because ReadDoors uses "doors" itself.
void ReadDoorKind(HouseReading& reading, const DataItem& parent, const char*, const DataRule& rule,
                  HouseContent& content) {
    ReadDoors(reading, parent, rule, content);
}

// A new kind needs a row here, a list in HouseContent and a reader for one record. The row order
// also sets the order in which mistakes are found, so rooms and walls come before what stands in
// them.
const RecordKind kRecordKinds[] = {
    {"rooms", true, false, &ReadKind<HouseRoomData, &HouseContent::rooms, ReadRoom>},
    {"walls", true, false, &ReadKind<HouseWallData, &HouseContent::walls, ReadWall>},
    {"doors", false, false, &ReadDoorKind},
    {"openers", false, true, &ReadKind<HouseOpenerData, &HouseContent::openers, ReadOpener>},
    {"furniture", true, true, &ReadKind<HouseFurnitureData, &HouseContent::furniture, ReadFurniture>},
    {"props", false, true, &ReadKind<HousePropData, &HouseContent::props, ReadProp>},
    {"lamps", false, true, &ReadKind<HouseLampData, &HouseContent::lamps, ReadLamp>},
    {"characters", false, true, &ReadKind<HouseCharacterData, &HouseContent::characters, ReadCharacter>},
    {"npcs", false, true, &ReadKind<HouseNpcData, &HouseContent::npcs, ReadNpc>},
    {"events", false, true, &ReadKind<HouseEventData, &HouseContent::events, ReadEvent>},
    {"keys", false, true, &ReadKind<HouseKeyData, &HouseContent::keys, ReadKey>},
    {"openDoors", false, true, &ReadKind<HouseOpenDoorData, &HouseContent::openDoors, ReadOpenDoor>},
    {"lifts", false, true, &ReadKind<HouseLiftData, &HouseContent::lifts, ReadLift>},
    {"lampStates", false, true, &ReadKind<HouseLampStateData, &HouseContent::lampStates, ReadLampState>},
    {"bins", false, true, &ReadKind<HouseBinData, &HouseContent::bins, ReadBin>},
    {"swingDoors", false, true, &ReadKind<HouseSwingDoorData, &HouseContent::swingDoors, ReadSwingDoor>},
};

// Each part of the sky may be left out. Fields marked required below are required only once their
// own object is present.
void ReadSky(DataReader& reader, const DataItem& root, HouseData& house) {
    reader.ReadColour(root, "ambient", house.ambient);
    if (const std::optional<DataItem> fog = reader.Object(root, "fog")) {
        // The colour is held back until the density has been read too, so fog with a missing or
        // negative density sets no fog colour.
        glm::vec3 colour(0.0f);
        if (reader.ReadColour(*fog, "colour", colour, kRequired) &&
            reader.Read(*fog, "density", house.fogDensity, {.required = true, .atLeast = 0}))  // per metre
            house.fogColour = colour;
    }
    if (const std::optional<DataItem> lightning = reader.Object(root, "lightning")) {
        // Filled aside and stored only when colour, intensity, pitch and yaw are all good. The
        // rain list is not part of that test, so a mistake there does not cost the lightning.
        HouseLightningData flash;
        bool ok = reader.ReadColour(*lightning, "colour", flash.colour, kRequired);
        ok &= reader.Read(*lightning, "intensity", flash.intensity, {.required = true, .atLeast = 0});
        ok &= reader.Read(*lightning, "pitch", flash.pitch, kRequired);  // degrees down from level
        ok &= reader.Read(*lightning, "yaw", flash.yaw, kRequired);      // degrees
        reader.ReadList(*lightning, "rain", flash.rain, {});
        if (ok) house.lightning = flash;
    }
    if (const std::optional<DataItem> moon = reader.Object(root, "moon")) {
        // The moon is written field by field into the house, so one bad field does not hold back
        // the others.
        reader.ReadColour(*moon, "colour", house.moon.colour, kRequired);
        reader.Read(*moon, "intensity", house.moon.intensity, {.required = true, .atLeast = 0});
        reader.Read(*moon, "pitch", house.moon.pitch, kRequired);  // degrees down from level
        reader.Read(*moon, "yaw", house.moon.yaw, kRequired);      // degrees
    }
}

// Order matters here: the wall height and the materials are read first because the ground and the
// record lists are checked against them. Without a usable root the house keeps its defaults and
// carries only the errors.
HouseData ReadHouse(DataReader reader) {
    HouseData house;
    if (const std::optional<DataItem> root = reader.Root("an object describing the house")) {
        reader.Read(*root, "name", house.name, kRequired);
        reader.Read(*root, "wallHeight", house.wallHeight, {.above = 0});        // metres
        reader.Read(*root, "wallThickness", house.wallThickness, {.above = 0});  // metres
        ReadHouseMaterials(reader, *root, true, house.materials);
        ReadSky(reader, *root, house);
        if (const std::optional<DataItem> ground =
                reader.Object(*root, "ground", {.required = true, .expected = "an object with min, max and material"})) {
            HouseReading reading{reader, house.materials, house.wallHeight};
            reader.Read(*ground, "min", house.groundMin, kPlan);
            reader.Read(*ground, "max", house.groundMax, kPlan);
            ReadMaterialName(reading, *ground, "material", house.groundMaterial, true);
        }
        // The house itself is passed as the content, so the lists are filled in place.
        ReadHouseContent(reader, *root, house.materials, house.wallHeight, HouseContentScope::House, house);
    }
    // Taken last, once every step that can report a mistake has run. Callers get the house
    // together with its errors and decide for themselves whether to use it, as nothing is thrown
    // away here.
    house.errors = reader.TakeErrors();
    return house;
}

}  // namespace

// Adds to the given map without clearing it. A good entry replaces one of the same name already
// there, and a broken entry leaves that one as it was.
void ReadHouseMaterials(DataReader& reader, const DataItem& item, bool required, HouseMaterials& materials) {
    const std::optional<DataItem> list =
        reader.Object(item, "materials", {.required = required, .expected = "an object of named materials"});
    if (!list) return;
    for (const auto& [name, value] : list->Value().items()) {
        const DataItem entry = list->Member(name);
        // An entry that is not an object is reported with the value found, and the remaining
        // materials are still read.
        if (!entry.IsObject()) {
            reader.Error(entry.Path(), "an object", value);
            continue;
        }
        HouseMaterialData material;
        bool ok = reader.ReadColour(entry, "colour", material.colour, kRequired);
        ok &= reader.ReadColour(entry, "emission", material.emission);
        ok &= reader.Read(entry, "specular", material.specular, {.atLeast = 0});
        ok &= reader.Read(entry, "smoothness", material.smoothness, {.atLeast = 0});
        // A material that failed is left out, so records naming it are reported as well unless the
        // map already held that name. One bad colour can therefore show up as several errors.
        if (ok) materials[name] = material;
    }
}

// Used for a whole house and for the extra content of a level, with the scope choosing the kinds
// and how strict to be. The materials and wall height come from the caller, so records can be
// checked against ones read earlier.
void ReadHouseContent(DataReader& reader, const DataItem& item, const HouseMaterials& materials, float wallHeight,
                      HouseContentScope scope, HouseContent& content) {
    HouseReading reading{reader, materials, wallHeight};
    for (const RecordKind& kind : kRecordKinds) {
        if (scope == HouseContentScope::Level && !kind.inLevels) continue;
        // Furniture, for example, must be listed in a house but is optional in a level, while
        // walls are required in a house and passed over in a level by the check above.
        const bool required = scope == HouseContentScope::House && kind.requiredInHouse;
        kind.read(reading, item, kind.list, {.required = required}, content);
    }
}

// Text and file both go through ReadHouse, so they are held to the same rules. The source name is
// given to the reader along with the text.
HouseData ParseHouseData(std::string_view text, std::string_view sourceName) {
    return ReadHouse(DataReader::FromText(text, std::string(sourceName)));
}

HouseData LoadHouseData(const std::filesystem::path& file) {
    return ReadHouse(DataReader::FromFile(file, "a readable house description"));
}

}  // namespace hh
