#include "game/characters/BodyCatalog.h"

#include <set>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/DataReader.h"

namespace hh {
namespace {

const std::vector<std::pair<std::string_view, BodyShape>> kShapes{{"box", BodyShape::Box},
                                                                  {"cylinder", BodyShape::Cylinder},
                                                                  {"sphere", BodyShape::Sphere},
                                                                  {"capsule", BodyShape::Capsule},
                                                                  {"wedge", BodyShape::Wedge}};

bool ReadMaterial(DataReader& reader, const DataItem& item, std::map<std::string, Material>& materials) {
    std::string name;
    Material material;
    bool ok = reader.Read(item, "name", name, {.required = true});
    ok &= reader.ReadColour(item, "colour", material.colour, {.required = true});
    ok &= reader.ReadColour(item, "emission", material.emission);
    ok &= reader.Read(item, "specular", material.specular, {.atLeast = 0, .atMost = 1});
    ok &= reader.Read(item, "smoothness", material.smoothness, {.atLeast = 0, .atMost = 1});
    if (ok && !materials.emplace(name, material).second) {
        reader.Error(item.FieldPath("name"), "a material name not used before in this body", item.Value().at("name"));
        ok = false;
    }
    return ok;
}

bool ReadPart(DataReader& reader, const DataItem& item, const BodyDescription& body, BodyPart& part) {
    bool ok = reader.Read(item, "name", part.name);
    ok &= reader.ReadChoice(item, "shape", part.shape, kShapes, {.required = true});
    ok &= reader.Read(item, "size", part.size, {.required = true, .above = 0});  // metres
    ok &= reader.Read(item, "at", part.position);                               // metres from the joint
    ok &= reader.Read(item, "rotation", part.rotation);                         // degrees
    if (reader.Read(item, "material", part.material, {.required = true}) && !part.material.empty() &&
        !body.materials.count(part.material)) {
        reader.Error(item.FieldPath("material"), "one of this body's materials", item.Value().at("material"));
        ok = false;
    }
    return ok;
}

bool ReadBone(DataReader& reader, const DataItem& item, const BodyDescription& body,
              const std::set<std::string>& earlier, BoneDescription& bone) {
    bool ok = reader.Read(item, "name", bone.name, {.required = true});
    if (ok && earlier.count(bone.name)) {
        reader.Error(item.FieldPath("name"), "a bone name not used before in this body", item.Value().at("name"));
        ok = false;
    }
    if (reader.Read(item, "parent", bone.parent) && !bone.parent.empty() && !earlier.count(bone.parent)) {
        reader.Error(item.FieldPath("parent"), "the name of a bone listed before this one", item.Value().at("parent"));
        ok = false;
    }
    ok &= reader.Read(item, "offset", bone.offset);      // metres on the parent bone
    ok &= reader.Read(item, "rotation", bone.rotation);  // degrees
    ok &= reader.Read(item, "lower", bone.lowerBody);
    ok &= reader.ReadRecords(item, "parts", bone.parts, {}, [&](const DataItem& entry, BodyPart& part) {
        return ReadPart(reader, entry, body, part);
    });
    return ok;
}

bool ReadBody(DataReader& reader, const DataItem& item, BodyDescription& body) {
    const std::size_t errorsBefore = reader.Errors().size();
    reader.Read(item, "name", body.name, {.required = true});
    reader.Read(item, "scale", body.scale, {.above = 0});
    if (const std::optional<DataItem> capsule = reader.Object(item, "capsule")) {
        reader.Read(*capsule, "radius", body.capsuleRadius, {.above = 0});  // metres
        reader.Read(*capsule, "height", body.capsuleHeight, {.above = 0});  // metres, caps included
    }
    reader.ForEachRecord(item, "materials", {.required = true},
                         [&](const DataItem& entry) { ReadMaterial(reader, entry, body.materials); });
    std::set<std::string> earlier;
    int roots = 0;
    reader.ReadRecords(item, "bones", body.bones, {.required = true}, [&](const DataItem& entry, BoneDescription& bone) {
        if (!ReadBone(reader, entry, body, earlier, bone)) return false;
        earlier.insert(bone.name);
        roots += bone.parent.empty() ? 1 : 0;
        return true;
    });
    if (reader.Errors().size() == errorsBefore && roots != 1)
        reader.Error(item.FieldPath("bones"), "exactly one bone without a parent, the root");
    return reader.Errors().size() == errorsBefore;
}

BodyCatalog ReadBodies(DataReader reader) {
    BodyCatalog catalog;
    if (const std::optional<DataItem> root = reader.Root("an object with a list of bodies")) {
        reader.ForEachRecord(*root, "bodies", {.required = true}, [&](const DataItem& entry) {
            BodyDescription body;
            if (!ReadBody(reader, entry, body)) return;
            if (catalog.bodies.count(body.name)) {
                reader.Error(entry.FieldPath("name"), "a body name not used before", entry.Value().at("name"));
                return;
            }
            catalog.bodies.emplace(body.name, std::move(body));
        });
    }
    catalog.errors = reader.TakeErrors();
    return catalog;
}

}  // namespace

const BodyDescription* BodyCatalog::Find(const std::string& bodyName) const {
    const auto it = bodies.find(bodyName);
    return it == bodies.end() ? nullptr : &it->second;
}

BodyCatalog ParseBodies(std::string_view text, std::string sourceName) {
    return ReadBodies(DataReader::FromText(text, std::move(sourceName)));
}

BodyCatalog LoadBodies(const std::filesystem::path& file) {
    return ReadBodies(DataReader::FromFile(file, "a readable body description"));
}

const BodyCatalog& GameBodies() {
    static const BodyCatalog catalog = [] {
        BodyCatalog loaded = LoadBodies(Assets::Path(kBodiesAsset));
        for (const std::string& error : loaded.errors) Debug::LogError("Bodies: " + error);
        return loaded;
    }();
    return catalog;
}

const BodyDescription* FindGameBody(const std::string& bodyName) {
    const BodyDescription* body = GameBodies().Find(bodyName);
    if (!body) Debug::LogError("Bodies: there is no body named '" + bodyName + "'; the character stays unseen");
    return body;
}

}  // namespace hh
