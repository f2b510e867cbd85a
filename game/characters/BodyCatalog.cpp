/*
 * Turns a body file into a catalog of BodyDescriptions plus a list of errors. ParseBodies and
 * LoadBodies differ only in where the text comes from; both go through ReadBodies, which has
 * ReadBody read each entry, from its own bones or through ReadLook as a variation of an earlier
 * body. All the readers share one DataReader, and a body is kept only if its error list did not
 * grow while the entry was read. Order in the file matters, since "parent" and "like" find only
 * what was accepted before them. GameBodies keeps the game's own catalog, which FindGameBody
 * searches.
 */
#include "game/characters/BodyCatalog.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/DataReader.h"

namespace hh {
namespace {

// The words that a part's "shape" is matched against; a new BodyShape needs a row here before a
// file can name it.
const std::vector<std::pair<std::string_view, BodyShape>> kShapes{{"box", BodyShape::Box},
                                                                  {"cylinder", BodyShape::Cylinder},
                                                                  {"sphere", BodyShape::Sphere},
                                                                  {"capsule", BodyShape::Capsule},
                                                                  {"wedge", BodyShape::Wedge}};

// `ok &=` reads each field even after an earlier one failed, so one load reports all the faults of
// a material together. The same holds in ReadPart and ReadBone.
bool ReadMaterial(DataReader& reader, const DataItem& item, std::map<std::string, Material>& materials) {
    std::string name;
    Material material;
    bool ok = reader.Read(item, "name", name, {.required = true});
    ok &= reader.ReadColour(item, "colour", material.colour, {.required = true});
    ok &= reader.ReadColour(item, "emission", material.emission);
    ok &= reader.Read(item, "specular", material.specular, {.atLeast = 0, .atMost = 1});
    ok &= reader.Read(item, "smoothness", material.smoothness, {.atLeast = 0, .atMost = 1});
    // emplace leaves the first entry alone when the name is taken, so a second "skin" is an error
    // and does not recolour the first.
    if (ok && !materials.emplace(name, material).second) {
        reader.Error(item.FieldPath("name"), "a material name not used before in this body", item.Value().at("name"));
        ok = false;
    }
    return ok;
}

// The body's materials must be complete before this runs, as the part's material is looked up
// among them.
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

// `earlier` holds the names of the bones accepted so far, without this one, so a bone cannot be
// its own parent. That keeps parents before children, which BodyDescription::PathOf needs for its
// walk up to end.
bool ReadBone(DataReader& reader, const DataItem& item, const BodyDescription& body,
              const std::set<std::string>& earlier, BoneDescription& bone) {
    bool ok = reader.Read(item, "name", bone.name, {.required = true});
    if (ok && earlier.count(bone.name)) {
        reader.Error(item.FieldPath("name"), "a bone name not used before in this body", item.Value().at("name"));
        ok = false;
    }
    // With "Hips" listed first, "Spine" with parent "Hips" passes; listed the other way round,
    // "Spine" is refused. An empty parent passes and marks a root.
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

// The name a part is drawn under (BuildBody): its own, or its bone's plus " Mesh".
std::string DrawnName(const BoneDescription& bone, const BodyPart& part) {
    return part.name.empty() ? bone.name + " Mesh" : part.name;
}

// A body dressed like one listed before it ("like"): that one's bones, capsule, scale and rig, so
// that it stands, moves, sees and is hit as that one does. Its own "materials" recolour the other's
// of the same name or add to them, "without" leaves some of the other's parts off (by their drawn
// names), and its "parts" go on the other's bones (each names its "bone").
bool ReadLook(DataReader& reader, const DataItem& item, const BodyCatalog& listed, BodyDescription& body) {
    const std::size_t errorsBefore = reader.Errors().size();
    std::string like;
    if (!reader.Read(item, "like", like, {.required = true})) return false;
    const BodyDescription* base = listed.Find(like);
    if (!base) {
        reader.Error(item.FieldPath("like"), "the name of a body listed before this one", item.Value().at("like"));
        return false;
    }
    for (const char* kept : {"bones", "capsule", "scale"})
        if (item.Has(kept)) reader.Error(item.FieldPath(kept), "nothing: a body like another keeps its bones, capsule and scale");
    if (reader.Errors().size() != errorsBefore) return false;

    // Copying the base overwrites the whole description, so the name already read is put aside and
    // restored. The rig comes from RigName() so that it survives a chain: if B is like A and C is
    // like B, C's rig is still A.
    const std::string name = body.name;
    body = *base;
    body.name = name;
    body.rig = base->RigName();
    // Read into a map of their own first, because ReadMaterial refuses a name its map already
    // holds; read straight into the body's, each recolouring would count as a duplicate.
    std::map<std::string, Material> own;
    reader.ForEachRecord(item, "materials", {}, [&](const DataItem& entry) { ReadMaterial(reader, entry, own); });
    for (const auto& [key, material] : own) body.materials[key] = material;

    std::vector<std::string> without;
    reader.ReadList(item, "without", without);
    // Each name is tried on every bone, and all parts drawn under it go: "Head Mesh" removes the
    // unnamed parts of the bone "Head". A name that removes nothing is an error, so listing one
    // twice fails the second time.
    for (std::size_t i = 0; i < without.size(); ++i) {
        bool found = false;
        for (BoneDescription& bone : body.bones)
            found |= std::erase_if(bone.parts, [&](const BodyPart& part) { return DrawnName(bone, part) == without[i]; }) > 0;
        if (!found)
            reader.Error(item.FieldPath("without") + "[" + std::to_string(i) + "]", "a part of " + like,
                         item.Value().at("without")[i]);
    }
    // New parts come after the removals, so a body can drop the other's "Hat" and add a "Hat" of
    // its own. They may use the other's materials as well as this body's, which are merged by now.
    reader.ForEachRecord(item, "parts", {}, [&](const DataItem& entry) {
        std::string boneName;
        if (!reader.Read(entry, "bone", boneName, {.required = true})) return;
        const auto bone = std::ranges::find(body.bones, boneName, &BoneDescription::name);
        if (bone == body.bones.end()) {
            reader.Error(entry.FieldPath("bone"), "a bone of " + like, entry.Value().at("bone"));
            return;
        }
        BodyPart part;
        if (ReadPart(reader, entry, body, part)) bone->parts.push_back(std::move(part));
    });
    return reader.Errors().size() == errorsBefore;
}

bool ReadBody(DataReader& reader, const DataItem& item, const BodyCatalog& listed, BodyDescription& body) {
    // Counting errors over the whole entry also catches failures in nested records whose results
    // are dropped, such as ReadMaterial's below.
    const std::size_t errorsBefore = reader.Errors().size();
    reader.Read(item, "name", body.name, {.required = true});
    // ReadLook starts its own count after the name was read, so the count from before the name is
    // compared here too.
    if (item.Has("like")) return ReadLook(reader, item, listed, body) && reader.Errors().size() == errorsBefore;
    reader.Read(item, "scale", body.scale, {.above = 0});
    if (const std::optional<DataItem> capsule = reader.Object(item, "capsule")) {
        reader.Read(*capsule, "radius", body.capsuleRadius, {.above = 0});  // metres
        reader.Read(*capsule, "height", body.capsuleHeight, {.above = 0});  // metres, caps included
    }
    // Materials come before the bones because ReadPart checks each part against them.
    reader.ForEachRecord(item, "materials", {.required = true},
                         [&](const DataItem& entry) { ReadMaterial(reader, entry, body.materials); });
    std::set<std::string> earlier;
    int roots = 0;
    // Only an accepted bone enters `earlier` and the root count, so a child of a refused bone is
    // reported as well.
    reader.ReadRecords(item, "bones", body.bones, {.required = true}, [&](const DataItem& entry, BoneDescription& bone) {
        if (!ReadBone(reader, entry, body, earlier, bone)) return false;
        earlier.insert(bone.name);
        roots += bone.parent.empty() ? 1 : 0;
        return true;
    });
    // Roots are judged only when all else was right: a refused root is not counted, and would
    // bring a second, misleading error. Two bones without a parent give roots == 2 and refuse the
    // body.
    if (reader.Errors().size() == errorsBefore && roots != 1)
        reader.Error(item.FieldPath("bones"), "exactly one bone without a parent, the root");
    return reader.Errors().size() == errorsBefore;
}

BodyCatalog ReadBodies(DataReader reader) {
    BodyCatalog catalog;
    if (const std::optional<DataItem> root = reader.Root("an object with a list of bodies")) {
        reader.ForEachRecord(*root, "bodies", {.required = true}, [&](const DataItem& entry) {
            BodyDescription body;
            if (!ReadBody(reader, entry, catalog, body)) return;
            // The first body of a name stays. Since a body enters the catalog only once it is read
            // whole, "like" can name neither itself nor a refused body.
            if (catalog.bodies.count(body.name)) {
                reader.Error(entry.FieldPath("name"), "a body name not used before", entry.Value().at("name"));
                return;
            }
            catalog.bodies.emplace(body.name, std::move(body));
        });
    }
    // Taken after the last body, because ReadBody compares the length of this list while it grows.
    catalog.errors = reader.TakeErrors();
    return catalog;
}

}  // namespace

// The pointer leads into the map's own entry, so it holds as long as the catalog does and the
// entry stays in it.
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
    // A function's static is initialised once, so the pointers FindGameBody hands out stay good
    // for the rest of the run.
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
