// The house the game's levels are played in: a one-storey house at night with a corridor, two
// bedrooms, a study, a bathroom, a living room, a hall with a porch, a kitchen and a garage, all
// described by data/house.json.
#include "game/scenes/HouseBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/LevelQueries.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/GameplayScene.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/house/Carriable.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"

namespace hh {
namespace {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Reading

std::string Quoted(const json& value) {
    // A value whose dump is longer than 40 characters keeps its first 37 and gains three dots, so
    // a whole array or object put in the wrong place still fits in one error line.
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Collects faults instead of stopping at the first. Each reading method reports what is wrong and
// answers false, and the callers join the answers with &=, which does not short-circuit, so one
// pass over an entry lists the faults in its other keys too. An entry whose answer ends up false
// is left out of the house.
class HouseReader {
public:
    // The source name is copied, but the error list is held by reference, so the list has to
    // outlive the reader. ParseHouseData passes the errors of the very HouseData it is filling.
    HouseReader(std::string_view source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}

    // Every reading error takes this one shape. A door width of -1 in the third entry reads
    // "<source>: doors[2].width: expected a number above 0, found -1".
    void Error(const std::string& field, const std::string& expected) {
        errors_.push_back(source_ + ": " + field + ": expected " + expected);
    }
    void Error(const std::string& field, const std::string& expected, const json& found) {
        Error(field, expected + ", found " + Quoted(found));
    }

    // Each reader leaves `out` alone and answers true when an optional key is absent; a present
    // key of the wrong kind is an error whether or not the key is required.
    bool Number(const json& object, const char* key, const std::string& field, float& out, bool required,
                std::optional<float> minimum = std::nullopt, bool above = false) {
        // With `above` set the minimum itself is refused, otherwise it is allowed: a minimum of 0
        // refuses a door width of 0 but accepts a window sill of 0. Without a minimum any number
        // passes, which is what yaw and openAngle rely on.
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(field + "." + key, "a number");
            return !required;
        }
        // The kind is tested first because get<double>() throws on a text or an array. The
        // comparison is made in double, before the value is narrowed to float.
        const bool inRange = it->is_number() && (!minimum || (above ? it->get<double>() > *minimum
                                                                    : it->get<double>() >= *minimum));
        if (!inRange) {
            const std::string expected =
                minimum ? std::string("a number ") + (above ? "above " : "of at least ") + Format(*minimum)
                        : std::string("a number");
            Error(field + "." + key, expected, *it);
            return false;
        }
        out = it->get<float>();
        return true;
    }

    bool Text(const json& object, const char* key, const std::string& field, std::string& out, bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(field + "." + key, "a non-empty text");
            return !required;
        }
        // An empty text is an error even for an optional key, so a caller that finds its text
        // still empty after a true answer knows the key was absent.
        if (!it->is_string() || it->get<std::string>().empty()) {
            Error(field + "." + key, "a non-empty text", *it);
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool Flag(const json& object, const char* key, const std::string& field, bool& out) {
        const auto it = object.find(key);
        // A flag is optional everywhere, so an absent one keeps the value the data struct started
        // with.
        if (it == object.end()) return true;
        if (!it->is_boolean()) {
            Error(field + "." + key, "true or false", *it);
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    // Shared by Plan, Point and Size. The array must hold exactly N numbers, and `out` is written
    // only after all of them have been checked, so a bad array cannot leave it half filled. `what`
    // words the error for both a missing and a malformed value.
    template <int N>
    bool Numbers(const json& object, const char* key, const std::string& field, glm::vec<N, float>& out,
                 bool required, const char* what) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(field + "." + key, what);
            return !required;
        }
        if (!it->is_array() || it->size() != N ||
            !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            Error(field + "." + key, what, *it);
            return false;
        }
        for (int i = 0; i < N; ++i) out[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
        return true;
    }
    // Plan positions are the house seen from above: the second number is the world's z, although
    // it is stored in the vector's y. Every later use of a plan position has to move that y into
    // z.
    bool Plan(const json& object, const char* key, const std::string& field, glm::vec2& out) {
        return Numbers<2>(object, key, field, out, true, "a plan position [x, z]");
    }
    bool Point(const json& object, const char* key, const std::string& field, glm::vec3& out) {
        return Numbers<3>(object, key, field, out, true, "a position [x, y, z]");
    }
    bool Size(const json& object, const char* key, const std::string& field, glm::vec3& out) {
        // By the time the sizes are compared with 0 they are already in `out`, so after a false
        // answer the caller must drop the entry rather than use the size.
        if (!Numbers<3>(object, key, field, out, true, "a size [x, y, z]")) return false;
        if (out.x > 0 && out.y > 0 && out.z > 0) return true;
        Error(field + "." + key, "three sizes above 0");
        return false;
    }

    // A colour of 3 or 4 numbers between 0 and 1.
    bool Colour(const json& object, const char* key, const std::string& field, glm::vec4& out, bool required) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(field + "." + key, "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1");
            return !required;
        }
        // The order of the tests matters: size and kind are settled before any element is read as
        // a number, so a text or a nested array ends in an error message and not in an exception.
        const bool shaped = it->is_array() && (it->size() == 3 || it->size() == 4) &&
                            std::all_of(it->begin(), it->end(), [](const json& v) {
                                return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
                            });
        if (!shaped) {
            Error(field + "." + key, "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1", *it);
            return false;
        }
        // Starting from all ones makes a colour of three numbers opaque: [0.2, 0.3, 0.4] becomes
        // (0.2, 0.3, 0.4, 1).
        out = glm::vec4(1.0f);
        for (std::size_t i = 0; i < it->size(); ++i) out[static_cast<int>(i)] = (*it)[i].get<float>();
        return true;
    }
    bool Colour(const json& object, const char* key, const std::string& field, glm::vec3& out, bool required) {
        // Seeding the wider colour with `out` keeps the caller's default when an optional key is
        // absent, since the other overload then leaves it untouched. A fourth number in the file
        // is checked like the rest and then dropped.
        glm::vec4 colour(out, 1.0f);
        if (!Colour(object, key, field, colour, required)) return false;
        out = glm::vec3(colour);
        return true;
    }

    // The entries of an array section; a missing optional section is empty.
    const json* Section(const json& root, const char* key, bool required) {
        // The returned pointer looks into `root` and is good only while that document lives
        // unchanged. Null stands for both an absent section and one of the wrong kind. The wrong
        // kind has been reported by then, so callers simply read nothing.
        const auto it = root.find(key);
        if (it == root.end()) {
            if (required) Error(key, "an array");
            return nullptr;
        }
        if (!it->is_array()) {
            Error(key, "an array", *it);
            return nullptr;
        }
        return &*it;
    }

    // Must come before any keyed lookup on the item: the readers assume an object.
    bool Entry(const json& item, const std::string& field) {
        if (item.is_object()) return true;
        Error(field, "an object", item);
        return false;
    }

    // A reference to a material of the file; an unknown one is reported and drawn plain grey.
    void MaterialName(const json& object, const char* key, const std::string& field, std::string& out, bool required,
                      const std::map<std::string, HouseMaterialData>& materials) {
        // Answers nothing on purpose to the caller's `ok`: a bad material name is reported, yet
        // the room, wall or door that uses it is still built. The field keeps what it held, and
        // MaterialNamed later falls back to grey for a name it cannot find. The check needs the
        // materials to have been read already.
        std::string name;
        // An absent optional key leaves `name` empty with a true answer, and there is nothing to
        // look up then.
        if (!Text(object, key, field, name, required) || name.empty()) return;
        if (materials.count(name) == 0) {
            std::string known;
            for (const auto& [materialName, material] : materials) known += (known.empty() ? "" : ", ") + materialName;
            Error(field + "." + key, "one of the materials (" + known + "), found \"" + name + "\"");
            return;
        }
        out = name;
    }

    // A stream writes 2.5 as "2.5", where std::to_string would give "2.500000", which keeps the
    // measurements in the errors readable.
    static std::string Format(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

private:
    std::string source_;
    // Not owned: this is the list inside the HouseData under construction.
    std::vector<std::string>& errors_;
};

// Indices count from 0 as in the JSON array, so the third door is "doors[2]".
std::string Field(const char* section, std::size_t index) {
    return std::string(section) + "[" + std::to_string(index) + "]";
}

// Runs before every section that names a material, because MaterialName checks against
// house.materials. A material with any faulty property is left out whole, so each place that uses
// it is then reported as naming an unknown one. The first error is the one to mend.
void ReadMaterials(const json& root, HouseReader& reader, HouseData& house) {
    const auto it = root.find("materials");
    if (it == root.end() || !it->is_object()) {
        if (it == root.end())
            reader.Error("materials", "an object of named materials");
        else
            reader.Error("materials", "an object of named materials", *it);
        return;
    }
    for (const auto& [name, value] : it->items()) {
        const std::string field = "materials." + name;
        if (!reader.Entry(value, field)) continue;
        HouseMaterialData material;
        bool ok = reader.Colour(value, "colour", field, material.colour, true);
        // Emission is read through the four-number form and its alpha dropped. When the key is
        // absent the result is black, meaning no glow of its own.
        glm::vec4 emission(0.0f, 0.0f, 0.0f, 1.0f);
        ok &= reader.Colour(value, "emission", field, emission, false);
        material.emission = glm::vec3(emission);
        ok &= reader.Number(value, "specular", field, material.specular, false, 0.0f);
        ok &= reader.Number(value, "smoothness", field, material.smoothness, false, 0.0f);
        if (ok) house.materials[name] = material;
    }
}

// A room is a rectangle on the plan between two opposite corners. It only yields floor and ceiling
// slabs. The walls are described separately and do not depend on it.
void ReadRooms(const json& root, HouseReader& reader, HouseData& house) {
    const json* rooms = reader.Section(root, "rooms", true);
    if (!rooms) return;
    for (std::size_t i = 0; i < rooms->size(); ++i) {
        const json& item = (*rooms)[i];
        const std::string field = Field("rooms", i);
        if (!reader.Entry(item, field)) continue;
        HouseRoomData room;
        bool ok = reader.Text(item, "name", field, room.name, true);
        ok &= reader.Plan(item, "min", field, room.min);
        ok &= reader.Plan(item, "max", field, room.max);
        // Here y stands for z. The corners are compared only when both were read, and equal ones
        // are refused too, since they would give a slab with no width or depth.
        if (ok && (room.max.x <= room.min.x || room.max.y <= room.min.y)) {
            reader.Error(field + ".max", "a corner beyond min in both x and z");
            ok = false;
        }
        reader.MaterialName(item, "floor", field, room.floor, true, house.materials);
        reader.MaterialName(item, "ceiling", field, room.ceiling, false, house.materials);
        if (ok) house.rooms.push_back(std::move(room));
    }
}

// `at` is the middle of the opening, measured in metres along the wall from its `from` corner, and
// `height` is that of the opening itself, above the sill. The wall's length and effective height
// must already be known, as the opening has to fit inside both.
bool ReadOpening(const json& item, const std::string& field, float wallLength, float wallHeight, HouseReader& reader,
                 const HouseData& house, HouseOpeningData& opening) {
    if (!reader.Entry(item, field)) return false;
    bool ok = reader.Number(item, "at", field, opening.at, true, 0.0f);
    ok &= reader.Number(item, "width", field, opening.width, true, 0.0f, true);
    ok &= reader.Number(item, "height", field, opening.height, true, 0.0f, true);
    ok &= reader.Number(item, "sill", field, opening.sill, false, 0.0f);
    reader.MaterialName(item, "glass", field, opening.glass, false, house.materials);
    if (!ok) return false;
    // An opening at 2 m with a width of 1 m runs from 1.5 to 2.5 m. Touching either end of the
    // wall is allowed, passing it is not.
    const float start = opening.at - opening.width * 0.5f;
    const float end = opening.at + opening.width * 0.5f;
    if (start < 0.0f || end > wallLength) {
        reader.Error(field, "an opening within the wall's " + HouseReader::Format(wallLength) + " m, found " +
                                HouseReader::Format(start) + " to " + HouseReader::Format(end) + " m");
        return false;
    }
    // A sill of 1 m and a height of 1.2 m put the top at 2.2 m, which fits under a 2.5 m wall. A
    // top level with the wall's is accepted, and no wall is then placed above the opening.
    if (opening.sill + opening.height > wallHeight) {
        reader.Error(field + ".height", "an opening no higher than the wall's " + HouseReader::Format(wallHeight) +
                                            " m, found its top at " +
                                            HouseReader::Format(opening.sill + opening.height) + " m");
        return false;
    }
    return true;
}

void ReadWalls(const json& root, HouseReader& reader, HouseData& house) {
    const json* walls = reader.Section(root, "walls", true);
    if (!walls) return;
    for (std::size_t i = 0; i < walls->size(); ++i) {
        const json& item = (*walls)[i];
        const std::string field = Field("walls", i);
        if (!reader.Entry(item, field)) continue;
        HouseWallData wall;
        bool ok = reader.Text(item, "name", field, wall.name, true);
        ok &= reader.Plan(item, "from", field, wall.from);
        ok &= reader.Plan(item, "to", field, wall.to);
        ok &= reader.Number(item, "height", field, wall.height, false, 0.0f, true);
        ok &= reader.Number(item, "thickness", field, wall.thickness, false, 0.0f, true);
        reader.MaterialName(item, "material", field, wall.material, true, house.materials);
        const float length = glm::length(wall.to - wall.from);
        if (ok && length <= 0.0f) {
            reader.Error(field + ".to", "a corner apart from 'from'");
            ok = false;
        }
        // The openings are measured against the wall's length and height, so they are read only
        // once the wall itself is sound.
        if (!ok) continue;
        // The file cannot give a height of 0 or less, so such a value here means that none was
        // given, and the house's height applies. HousePlacer::Wall repeats this choice, and the
        // two must agree or an opening accepted here could stick out above the built wall.
        const float height = wall.height > 0.0f ? wall.height : house.wallHeight;
        if (const auto openings = item.find("openings"); openings != item.end()) {
            if (!openings->is_array()) {
                reader.Error(field + ".openings", "an array", *openings);
            } else {
                for (std::size_t j = 0; j < openings->size(); ++j) {
                    HouseOpeningData opening;
                    const std::string openingField = field + ".openings[" + std::to_string(j) + "]";
                    // A faulty opening is dropped alone: the wall is kept and built solid where
                    // the opening would have been.
                    if (ReadOpening((*openings)[j], openingField, length, height, reader, house, opening))
                        wall.openings.push_back(opening);
                }
            }
        }
        // Sorting lets the overlap check below look only at neighbours, and HousePlacer::Wall
        // needs the same order because it builds the wall in one sweep from start to end.
        std::sort(wall.openings.begin(), wall.openings.end(),
                  [](const HouseOpeningData& a, const HouseOpeningData& b) { return a.at < b.at; });
        for (std::size_t j = 1; j < wall.openings.size(); ++j) {
            const HouseOpeningData& a = wall.openings[j - 1];
            const HouseOpeningData& b = wall.openings[j];
            // Openings that merely touch are allowed. With 1 m openings at 1, 1.5 and 3 m, the
            // first ends at 1.5 and the second starts at 1, so the second goes, and the third,
            // starting at 2.5, is then compared with the first and stays.
            if (a.at + a.width * 0.5f > b.at - b.width * 0.5f) {
                reader.Error(field + ".openings", "openings apart from each other, found two overlapping at " +
                                                      HouseReader::Format(a.at) + " and " +
                                                      HouseReader::Format(b.at) + " m");
                // The message is built first, since erasing invalidates `b`. Stepping j back makes
                // the loop's increment return to the same index, where the next opening has moved
                // in. As j is at least 1 here, it cannot wrap below 0.
                wall.openings.erase(wall.openings.begin() + static_cast<std::ptrdiff_t>(j));
                --j;
            }
        }
        house.walls.push_back(std::move(wall));
    }
}

// Doors are known by their object names, which map to a DoorType. Each type has to appear exactly
// once, and the type later picks the lock that the door sets in the registry.
void ReadDoors(const json& root, HouseReader& reader, HouseData& house) {
    const json* doors = reader.Section(root, "doors", true);
    // Maps each accepted door's type to its index in the file, so that a repeat can name the entry
    // it repeats.
    std::map<DoorType, std::size_t> placed;
    for (std::size_t i = 0; doors && i < doors->size(); ++i) {
        const json& item = (*doors)[i];
        const std::string field = Field("doors", i);
        if (!reader.Entry(item, field)) continue;
        HouseDoorData door;
        bool ok = reader.Text(item, "name", field, door.name, true);
        if (ok) {
            const std::optional<DoorType> type = DoorTypeFromObjectName(door.name);
            if (!type) {
                reader.Error(field + ".name", "one of the house's doors (" + DoorObjectNameList() + "), found \"" +
                                                  door.name + "\"");
                ok = false;
            } else if (const auto earlier = placed.find(*type); earlier != placed.end()) {
                reader.Error(field + ".name", "each door once, found \"" + door.name + "\" again after " +
                                                  Field("doors", earlier->second));
                ok = false;
            } else {
                door.type = *type;
            }
        }
        ok &= reader.Plan(item, "hinge", field, door.hinge);
        ok &= reader.Number(item, "yaw", field, door.yaw, true);
        ok &= reader.Number(item, "width", field, door.width, true, 0.0f, true);
        ok &= reader.Number(item, "height", field, door.height, true, 0.0f, true);
        ok &= reader.Flag(item, "locked", field, door.locked);
        reader.MaterialName(item, "material", field, door.material, true, house.materials);
        if (!ok) continue;
        // Recorded only once the whole entry is sound. A door with a bad width therefore does not
        // count as placed: its type is also listed as missing below, and a later entry for the
        // same door can still take its place.
        placed[door.type] = i;
        house.doors.push_back(std::move(door));
    }
    std::string missing;
    // Reached even when the section itself is absent, in which case all the doors are listed. The
    // cast relies on the door types being numbered from 0 to kDoorTypeCount - 1 without gaps.
    for (int t = 0; t < kDoorTypeCount; ++t)
        if (placed.count(static_cast<DoorType>(t)) == 0)
            missing += (missing.empty() ? "" : ", ") + std::string(DoorObjectName(static_cast<DoorType>(t)));
    if (!missing.empty()) reader.Error("doors", "every door of the house, missing " + missing);
}

// An opener is a pair of leaves in one doorway: `center` is the middle of the doorway on the plan
// and `width` covers both leaves together. openAngle has no limits, and its sign decides to which
// side the leaves swing.
void ReadOpeners(const json& root, HouseReader& reader, HouseData& house) {
    const json* openers = reader.Section(root, "openers", false);
    for (std::size_t i = 0; openers && i < openers->size(); ++i) {
        const json& item = (*openers)[i];
        const std::string field = Field("openers", i);
        if (!reader.Entry(item, field)) continue;
        HouseOpenerData opener;
        bool ok = reader.Text(item, "name", field, opener.name, true);
        ok &= reader.Plan(item, "center", field, opener.center);
        ok &= reader.Number(item, "yaw", field, opener.yaw, true);
        ok &= reader.Number(item, "width", field, opener.width, true, 0.0f, true);
        ok &= reader.Number(item, "height", field, opener.height, true, 0.0f, true);
        ok &= reader.Number(item, "openAngle", field, opener.openAngle, true);
        ok &= reader.Flag(item, "mainDoor", field, opener.mainDoor);
        reader.MaterialName(item, "material", field, opener.material, true, house.materials);
        if (ok) house.openers.push_back(std::move(opener));
    }
}

void ReadFurniture(const json& root, HouseReader& reader, HouseData& house) {
    const json* furniture = reader.Section(root, "furniture", true);
    for (std::size_t i = 0; furniture && i < furniture->size(); ++i) {
        const json& item = (*furniture)[i];
        const std::string field = Field("furniture", i);
        if (!reader.Entry(item, field)) continue;
        HouseFurnitureData piece;
        bool ok = reader.Text(item, "name", field, piece.name, true);
        ok &= reader.Point(item, "position", field, piece.position);
        ok &= reader.Size(item, "size", field, piece.size);
        ok &= reader.Number(item, "yaw", field, piece.yaw, false);
        ok &= reader.Flag(item, "solid", field, piece.solid);
        ok &= reader.Text(item, "tag", field, piece.tag, false);
        std::string shape;
        // The shape does not touch `ok`: an unknown one is reported and the piece is still placed,
        // in the shape the data struct starts with.
        if (reader.Text(item, "shape", field, shape, false) && !shape.empty()) {
            if (shape == "box")
                piece.shape = HouseShape::Box;
            else if (shape == "cylinder")
                piece.shape = HouseShape::Cylinder;
            else if (shape == "sphere")
                piece.shape = HouseShape::Sphere;
            else
                reader.Error(field + ".shape", "box, cylinder or sphere, found \"" + shape + "\"");
        }
        reader.MaterialName(item, "material", field, piece.material, true, house.materials);
        if (ok) house.furniture.push_back(std::move(piece));
    }
}

// The section is optional, but a mass that is given must be above 0, because it goes straight to
// the prop's rigid body.
void ReadProps(const json& root, HouseReader& reader, HouseData& house) {
    const json* props = reader.Section(root, "props", false);
    for (std::size_t i = 0; props && i < props->size(); ++i) {
        const json& item = (*props)[i];
        const std::string field = Field("props", i);
        if (!reader.Entry(item, field)) continue;
        HousePropData prop;
        bool ok = reader.Text(item, "name", field, prop.name, true);
        ok &= reader.Point(item, "position", field, prop.position);
        ok &= reader.Size(item, "size", field, prop.size);
        ok &= reader.Number(item, "mass", field, prop.mass, false, 0.0f, true);
        reader.MaterialName(item, "material", field, prop.material, true, house.materials);
        if (ok) house.props.push_back(std::move(prop));
    }
}

void ReadLamps(const json& root, HouseReader& reader, HouseData& house) {
    const json* lamps = reader.Section(root, "lamps", false);
    for (std::size_t i = 0; lamps && i < lamps->size(); ++i) {
        const json& item = (*lamps)[i];
        const std::string field = Field("lamps", i);
        if (!reader.Entry(item, field)) continue;
        HouseLampData lamp;
        bool ok = reader.Text(item, "name", field, lamp.name, true);
        ok &= reader.Point(item, "position", field, lamp.position);
        ok &= reader.Colour(item, "colour", field, lamp.colour, true);
        ok &= reader.Number(item, "intensity", field, lamp.intensity, true, 0.0f);
        ok &= reader.Number(item, "range", field, lamp.range, true, 0.0f, true);
        ok &= reader.Flag(item, "on", field, lamp.on);
        reader.MaterialName(item, "shade", field, lamp.shade, true, house.materials);
        // The switch is read into a local first, so the lamp gets either a complete switch or
        // none. A faulty switch is reported without costing the house its lamp.
        if (const auto sw = item.find("switch"); sw != item.end()) {
            HouseSwitchData lightSwitch;
            const std::string switchField = field + ".switch";
            if (reader.Entry(*sw, switchField) && reader.Point(*sw, "position", switchField, lightSwitch.position) &&
                reader.Number(*sw, "yaw", switchField, lightSwitch.yaw, false))
                lamp.lightSwitch = lightSwitch;
        }
        if (ok) house.lamps.push_back(std::move(lamp));
    }
}

// Unlike the list sections, nothing here is dropped as a whole: each faulty value is reported and
// the field keeps its default.
void ReadSky(const json& root, HouseReader& reader, HouseData& house) {
    reader.Colour(root, "ambient", "(house)", house.ambient, false);
    if (const auto fog = root.find("fog"); fog != root.end() && reader.Entry(*fog, "fog")) {
        glm::vec3 colour(0.0f);
        // The colour is stored last, after the density proved good, because Night takes the
        // presence of fogColour as the sign that there is fog at all. A fault in either one leaves
        // the house without fog.
        if (reader.Colour(*fog, "colour", "fog", colour, true) &&
            reader.Number(*fog, "density", "fog", house.fogDensity, true, 0.0f))
            house.fogColour = colour;
    }
    // The moon as a whole may be left out, but once present it needs all four values. Without it
    // the defaults are used, and Lamps still creates the moonlight from them.
    if (const auto moon = root.find("moon"); moon != root.end() && reader.Entry(*moon, "moon")) {
        reader.Colour(*moon, "colour", "moon", house.moon.colour, true);
        reader.Number(*moon, "intensity", "moon", house.moon.intensity, true, 0.0f);
        reader.Number(*moon, "pitch", "moon", house.moon.pitch, true);
        reader.Number(*moon, "yaw", "moon", house.moon.yaw, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Building

constexpr float kDoorThickness = 0.05f;
// Much thinner than a wall, so a pane sits in the middle of the wall's depth with a recess on both
// sides.
constexpr float kGlassThickness = 0.02f;
constexpr glm::vec3 kSwitchSize{0.08f, 0.12f, 0.03f};
// Lamps doubles this for the size of the shade, giving a sphere 0.28 m across.
constexpr float kShadeRadius = 0.14f;
// Scales the lamp's colour into the emission of its shade: a colour of (1, 0.8, 0.6) glows at
// (0.9, 0.72, 0.54).
constexpr float kGlowOfLitShade = 0.9f;

// Turns the data into scene objects below the house's root. All positions stay in the house's own
// space, so the group objects that only sort the hierarchy are left at their parent's origin. Both
// the scene and the data are held by reference and must outlive the placer.
class HousePlacer {
public:
    HousePlacer(Scene& scene, const HouseData& house) : scene_(scene), house_(house) {}

    // Makes an object with nothing to draw or collide with. It serves as a folder in the hierarchy
    // and, once the caller has moved it, as the hinge that a door leaf turns about.
    GameObject& Group(const std::string& name, Transform& parent) {
        GameObject& group = scene_.CreateObject(name);
        group.transform.SetParent(&parent, false);
        return group;
    }

    // Returned by value, so each renderer starts from its own copy and a lit lamp can change its
    // emission without touching the material in the house data.
    Material MaterialNamed(const std::string& name) const {
        Material material;
        const auto it = house_.materials.find(name);
        // Also met when a name was faulty in the file, since the reader reports it but lets the
        // object through.
        if (it == house_.materials.end()) {
            material.colour = {0.5f, 0.5f, 0.5f, 1.0f};
            return material;
        }
        material.colour = it->second.colour;
        material.emission = it->second.emission;
        material.specular = it->second.specular;
        material.smoothness = it->second.smoothness;
        return material;
    }

    // A drawn piece, solid unless told otherwise, centred at `position` in its parent's space.
    GameObject& Piece(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size, float yaw,
                      const std::string& material, bool solid = true, HouseShape shape = HouseShape::Box) {
        GameObject& object = scene_.CreateObject(name);
        object.transform.SetParent(&parent, false);
        object.transform.SetLocalPosition(position);
        object.transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
        MeshPtr mesh;
        if (shape == HouseShape::Box) {
            // A box has its size built into the mesh and its scale is left alone, which is why the
            // collider below has to be given the same size.
            mesh = Mesh::Box(size);
        } else {
            // Round shapes are drawn at unit size and stretched by the object's scale, so one mesh
            // serves every size; the collider is scaled with it.
            mesh = shape == HouseShape::Cylinder ? Mesh::Cylinder(0.5f, 1.0f, 16) : Mesh::Sphere(0.5f, 10, 16);
            object.transform.SetLocalScale(size);
        }
        object.AddComponent<MeshRenderer>(mesh, MaterialNamed(material));
        if (solid) {
            BoxCollider& box = object.AddComponent<BoxCollider>();
            // A round piece is scaled by its size, so a unit box becomes its bounding box. Using
            // `size` here would apply it twice: a 0.5 m wide cylinder would collide as 0.25 m.
            // Cylinders and spheres thus collide as boxes, corners included.
            box.size = shape == HouseShape::Box ? size : glm::vec3(1.0f);
        }
        return object;
    }

    // A block 1 m thick centred at -0.5, so that its top lies exactly at height 0, where doors and
    // walls stand. An area without extent in x or z places nothing.
    void Ground(Transform& house) {
        const glm::vec2 size = house_.groundMax - house_.groundMin;
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        const glm::vec2 middle = (house_.groundMin + house_.groundMax) * 0.5f;
        Piece("Ground", house, {middle.x, -0.5f, middle.y}, {size.x, 1.0f, size.y}, 0.0f, house_.groundMaterial);
    }

    void Rooms(Transform& house) {
        Transform& rooms = Group("Rooms", house).transform;
        for (const HouseRoomData& room : house_.rooms) {
            const glm::vec2 size = room.max - room.min;
            const glm::vec2 middle = (room.min + room.max) * 0.5f;
            // The group stays at the origin and the slabs carry the room's plan position, so
            // moving the group would shift the room's slabs from where the data puts them.
            GameObject& floor = Group(room.name, rooms);
            // Floors and ceilings are only drawn: the ground carries everybody, and nothing reaches up.
            Piece(room.name + " Floor", floor.transform, {middle.x, 0.01f, middle.y}, {size.x, 0.02f, size.y}, 0.0f,
                  room.floor, false);
            // Centred 0.05 above the wall height with a thickness of 0.1, the slab has its
            // underside level with the wall tops: at 2.6 m walls it fills 2.6 to 2.7. It follows
            // the house's wall height, not that of a wall with its own.
            if (!room.ceiling.empty())
                Piece(room.name + " Ceiling", floor.transform, {middle.x, house_.wallHeight + 0.05f, middle.y},
                      {size.x, 0.1f, size.y}, 0.0f, room.ceiling, false);
        }
    }

    void Walls(Transform& house) {
        Transform& walls = Group("Walls", house).transform;
        for (const HouseWallData& wall : house_.walls) Wall(wall, walls);
    }

    void Doors(Transform& house, HouseRegistry& registry) {
        Transform& doors = Group("Doors", house).transform;
        for (const HouseDoorData& door : house_.doors) {
            // The hinge stands on the floor at the door's edge and the leaf is its child, shifted
            // by half its width. A 0.9 m door is centred at 0.45 and reaches from 0 to 0.9 along
            // the hinge's X axis, so turning the hinge swings the leaf about that edge.
            GameObject& hinge = Group(door.name + " Hinge", doors);
            hinge.transform.SetLocalPosition({door.hinge.x, 0.0f, door.hinge.y});
            hinge.transform.SetLocalEulerAngles({0.0f, door.yaw, 0.0f});
            Piece(door.name, hinge.transform, {door.width * 0.5f, door.height * 0.5f, 0.0f},
                  {door.width, door.height, kDoorThickness}, 0.0f, door.material);
            // The lock is indexed by door type, not by the order in the file, and has to be set
            // before BuildHouse switches the root on.
            registry.doorLocks[static_cast<std::size_t>(door.type)].locked = door.locked;
        }
    }

    void Openers(Transform& house) {
        for (const HouseOpenerData& data : house_.openers) {
            GameObject& object = Group(data.name, house);
            object.transform.SetLocalPosition({data.center.x, 0.0f, data.center.y});
            object.transform.SetLocalEulerAngles({0.0f, data.yaw, 0.0f});
            auto& opener = object.AddComponent<OpenRespectiveDoor>();
            opener.mainDoor = data.mainDoor;
            // Each leaf is 2 cm short of the middle, leaving a gap of 4 cm between them. In a
            // doorway 1.8 m wide the leaves are 0.88 m each and reach from -0.9 to -0.02 and from
            // 0.02 to 0.9.
            const float leafWidth = data.width * 0.5f - 0.02f;
            // -1 is the left leaf and 1 the right one. The sign puts the hinge on the outer edge,
            // points the leaf back towards the middle and mirrors the opening angle: for 90 the
            // left hinge turns to -90 and the right to 90, so both leaves swing to the same side.
            for (const float side : {-1.0f, 1.0f}) {
                GameObject& hinge = Group(data.name + (side < 0 ? " Left" : " Right"), object.transform);
                hinge.transform.SetLocalPosition({side * data.width * 0.5f, 0.0f, 0.0f});
                GameObject& leaf = Piece(hinge.name + " Leaf", hinge.transform,
                                         {-side * leafWidth * 0.5f, data.height * 0.5f, 0.0f},
                                         {leafWidth, data.height, kDoorThickness}, 0.0f, data.material);
                // The leaves move: a kinematic body keeps them out of the navmesh and lets them
                // sweep through the world as they turn.
                leaf.AddComponent<Rigidbody>().isKinematic = true;
                // The hinge is listed rather than the leaf, so that the turn happens about the
                // edge. The two lists are matched by index: each hinge needs its angles added in
                // the same step.
                opener.Doors.push_back(Ref<GameObject>(hinge));
                opener.DoorOpenPositions.push_back({0.0f, side * data.openAngle, 0.0f});
            }
        }
    }

    void Furniture(Transform& house) {
        Transform& furniture = Group("Furniture", house).transform;
        for (const HouseFurnitureData& piece : house_.furniture) {
            GameObject& object = Piece(piece.name, furniture, piece.position, piece.size, piece.yaw, piece.material,
                                       piece.solid, piece.shape);
            // An empty tag means none was given, and the object then keeps the tag it was created
            // with.
            if (!piece.tag.empty()) object.tag = piece.tag;
        }
    }

    void Props(Transform& house) {
        Transform& props = Group("Props", house).transform;
        for (const HousePropData& data : house_.props) {
            // Solid by default, so the rigid body added next has a collider to rest on the
            // furniture with.
            GameObject& prop = Piece(data.name, props, data.position, data.size, 0.0f, data.material);
            prop.AddComponent<Rigidbody>().mass = data.mass;
            prop.AddComponent<Carriable>();
        }
    }

    void Lamps(Transform& house) {
        Transform& lamps = Group("Lamps", house).transform;
        for (const HouseLampData& data : house_.lamps) {
            // The shade has no collider, and the light sits on the same object, so it shines from
            // the middle of the sphere.
            GameObject& lamp = Piece(data.name, lamps, data.position, glm::vec3(kShadeRadius * 2.0f), 0.0f,
                                     data.shade, false, HouseShape::Sphere);
            // Only a lamp that starts lit gets the glow. The others keep the emission of their
            // shade material.
            if (data.on) lamp.GetComponent<MeshRenderer>()->material.emission = data.colour * kGlowOfLitShade;
            Light& light = lamp.AddComponent<Light>();
            light.type = LightType::Point;
            light.colour = data.colour;
            light.intensity = data.intensity;
            light.range = data.range;
            // A lamp that starts dark still gets its light, fully set up but disabled, so enabling
            // it is all that is needed to light it.
            light.SetEnabled(data.on);
            // Placed beside the lamp and not under it: the shade's object is scaled to 0.28, which
            // would shrink and displace a child.
            if (data.lightSwitch)
                Piece(data.name + " Switch", lamps, data.lightSwitch->position, kSwitchSize, data.lightSwitch->yaw,
                      data.shade);
        }
        GameObject& moon = Group("Moonlight", lamps);
        // A directional light is aimed by its rotation alone, so the object needs no position.
        moon.transform.SetLocalEulerAngles({house_.moon.pitch, house_.moon.yaw, 0.0f});
        Light& moonlight = moon.AddComponent<Light>();
        moonlight.type = LightType::Directional;
        moonlight.colour = house_.moon.colour;
        moonlight.intensity = house_.moon.intensity;
    }

    // The night holds only while the house is loaded: the menus after it get their own light.
    void Night(GameObject& houseObject) const {
        RenderSettings& night = houseObject.AddComponent<SceneLighting>().settings;
        night.ambientColour = house_.ambient;
        // Fog is switched off explicitly when the house has none, and its colour and density are
        // then left at their defaults.
        night.fog = house_.fogColour.has_value();
        if (house_.fogColour) {
            night.fogColour = *house_.fogColour;
            night.fogDensity = house_.fogDensity;
        }
    }

private:
    // A wall in solid runs between its openings, with the wall above each opening and, for a
    // window, the wall below it and the pane.
    void Wall(const HouseWallData& wall, Transform& parent) {
        const float height = wall.height > 0.0f ? wall.height : house_.wallHeight;
        const float thickness = wall.thickness > 0.0f ? wall.thickness : house_.wallThickness;
        const glm::vec2 along = wall.to - wall.from;
        const float length = glm::length(along);
        // Dividing needs a wall with some length, which ReadWalls guarantees for data from a file;
        // data built by hand must keep to it too. The plan's y is the world's z, and a positive
        // yaw turns X towards negative z, hence the minus sign below: a wall from (0, 0) to (0, 4)
        // has direction (0, 1) and a yaw of -90.
        const glm::vec2 direction = along / length;
        // The wall's X axis runs from `from` to `to`.
        const float yaw = glm::degrees(std::atan2(-direction.y, direction.x));
        GameObject& group = Group(wall.name, parent);
        int pieces = 0;
        // Takes a rectangle on the wall's face, in metres along the wall and above the floor, and
        // places it as a box turned with the wall. The position is worked out in house space
        // because the wall's group itself is neither moved nor turned.
        const auto piece = [&](float start, float end, float bottom, float top, const std::string& material,
                               float depth) {
            // Drops pieces with no real width or height, such as the wall below a doorway whose
            // sill is 0, or the run between two touching openings. The counter goes up only for
            // placed pieces, so their names have no gaps.
            if (end - start <= 1e-4f || top - bottom <= 1e-4f) return;
            const glm::vec2 middle = wall.from + direction * ((start + end) * 0.5f);
            Piece(wall.name + " " + std::to_string(++pieces), group.transform, {middle.x, (bottom + top) * 0.5f, middle.y},
                  {end - start, top - bottom, depth}, yaw, material);
        };
        // The wall starts half its thickness early and ends as much late, which fills the outer
        // corner where two walls meet at a right angle. A 4 m wall 0.2 m thick runs from -0.1 to
        // 4.1.
        float cursor = -thickness * 0.5f;
        for (const HouseOpeningData& opening : wall.openings) {
            const float start = opening.at - opening.width * 0.5f;
            const float end = opening.at + opening.width * 0.5f;
            // For an opening at 2 m, 1 m wide and 1.2 m high over a 0.9 m sill, in a wall 2.6 m
            // high: the full wall goes up to 1.5, then the part from 2.1 to 2.6 above it, the part
            // from 0 to 0.9 below it, and the sweep goes on from 2.5. This needs the openings
            // sorted and apart.
            piece(cursor, start, 0.0f, height, wall.material, thickness);
            piece(start, end, opening.sill + opening.height, height, wall.material, thickness);
            piece(start, end, 0.0f, opening.sill, wall.material, thickness);
            // The pane is placed through the same helper and so has a collider: a glazed opening
            // is closed to bodies, one without glass is open.
            if (!opening.glass.empty())
                piece(start, end, opening.sill, opening.sill + opening.height, opening.glass, kGlassThickness);
            cursor = end;
        }
        piece(cursor, length + thickness * 0.5f, 0.0f, height, wall.material, thickness);
    }

    Scene& scene_;
    const HouseData& house_;
};

}  // namespace

// Does not throw on bad content: faults go to the errors of the returned house, together with
// whatever could be read. The caller decides whether a house with errors is used. The order
// matters in two places: the wall height and the materials have to be known before the sections
// that check against them.
HouseData ParseHouseData(std::string_view text, std::string_view sourceName) {
    HouseData house;
    HouseReader reader(sourceName, house.errors);
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.Error("(file)", root.is_discarded() ? "valid JSON" : "an object describing the house");
        return house;
    }
    reader.Text(root, "name", "(house)", house.name, true);
    reader.Number(root, "wallHeight", "(house)", house.wallHeight, false, 0.0f, true);
    reader.Number(root, "wallThickness", "(house)", house.wallThickness, false, 0.0f, true);
    ReadMaterials(root, reader, house);
    ReadSky(root, reader, house);
    // An absent ground and one that is not an object are told apart: Entry has already reported
    // the latter, so the second branch reports only the absence and no fault is listed twice.
    if (const auto ground = root.find("ground"); ground != root.end() && reader.Entry(*ground, "ground")) {
        reader.Plan(*ground, "min", "ground", house.groundMin);
        reader.Plan(*ground, "max", "ground", house.groundMax);
        reader.MaterialName(*ground, "material", "ground", house.groundMaterial, true, house.materials);
    } else if (ground == root.end()) {
        reader.Error("ground", "an object with min, max and material");
    }
    ReadRooms(root, reader, house);
    ReadWalls(root, reader, house);
    ReadDoors(root, reader, house);
    ReadOpeners(root, reader, house);
    ReadFurniture(root, reader, house);
    ReadProps(root, reader, house);
    ReadLamps(root, reader, house);
    return house;
}

// A file that cannot be opened gives an otherwise default house with one error, so callers check
// the same list for every kind of failure.
HouseData LoadHouseData(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        HouseData house;
        house.errors.push_back(file.string() + ": (file): expected a readable house description");
        return house;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseHouseData(text.str(), file.string());
}

// Builds from whatever the data holds and does not look at its errors, so checking or logging them
// is up to the caller. The data is only read during the call.
void BuildHouse(Scene& scene, const HouseData& house) {
    GameObject& root = scene.CreateObject("House");
    // Switched on once complete, so that the registry's creation step finds the doors' locks set
    // even when the house is built straight into a running scene.
    root.SetActive(false);
    HouseRegistry& registry = root.AddComponent<HouseRegistry>();
    HousePlacer placer(scene, house);
    placer.Ground(root.transform);
    placer.Rooms(root.transform);
    placer.Walls(root.transform);
    placer.Doors(root.transform, registry);
    placer.Furniture(root.transform);
    placer.Props(root.transform);
    placer.Lamps(root.transform);
    // Last, so that the open button opens the last opener's doors: the way out of the house.
    placer.Openers(root.transform);
    placer.Night(root);
    root.SetActive(true);
}

void RegisterHouses() {
    RegisterHouse(kHollowHouseName, [](Scene& scene) {
        const HouseData house = LoadHouseData(Assets::Path(kHollowHouseAsset));
        for (const std::string& error : house.errors) Debug::LogError("House data: " + error);
        BuildHouse(scene, house);
    });
}

// Puts the carrying component on the player and ties picking up to the arrow rule. The listener
// captures nothing, so it does not depend on the lifetime of anything in this call. The component
// is returned for further setup.
CarryInteraction& AttachCarryInteraction(GameObject& player, Transform& view) {
    CarryInteraction& carry = player.AddComponent<CarryInteraction>();
    carry.view = view;
    carry.onPickedUp.AddPersistentListener([](GameObject& picked) { ApplyHideArrowRule(picked); });
    return carry;
}

// Hides the directional arrow once the player picks up the object the current level asks for
// first. Picking up anything else, or a later object of the level, leaves the arrow as it is.
void ApplyHideArrowRule(const GameObject& picked) {
    Debug::Log("object name = " + picked.name);
    const LevelSetting* setting = CurrentLevelSetting();
    // Null when there is no current level, when its list is empty, or when the first reference
    // leads to no object. Checking for an empty list comes before front(), which must not be
    // called on one.
    const GameObject* first = setting && !setting->Objects.empty() ? setting->Objects.front().Get() : nullptr;
    Debug::Log("object to grab = " + (first ? first->name : std::string()));
    // The objects are matched by name, not by identity, so another object of the same name hides
    // the arrow as well.
    if (!first || first->name != picked.name) return;
    Debug::Log("hide arrow");
    // Either may be absent, for instance in a scene without a player manager, and the rule then
    // does nothing.
    if (PlayerManager::instance && PlayerManager::instance->directionalArrow)
        PlayerManager::instance->directionalArrow->SetActive(false);
}

}  // namespace hh
