// Placing house and level data into a scene: one function per record kind.
#include "game/scenes/HousePlacer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/ai/AI.h"
#include "game/camera/ArrowMomentScript.h"
#include "game/core/OpenRespectiveDoor.h"
#include "game/scenes/HouseCharacterSpot.h"
#include "game/scenes/HouseFloor.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/LevelEvent.h"
#include "game/scenes/ModelCatalog.h"
#include "game/scenes/SurfaceCatalog.h"
#include "game/scenes/SurfaceMaps.h"
#include "game/scenes/NpcBuilder.h"
#include "game/scenes/StartEvent.h"
#include "game/scenes/WorldPieces.h"
#include "game/world/DoorStandsOpen.h"
#include "game/world/GarabageBin.h"
#include "game/world/LevelLighting.h"
#include "game/world/Pickupable.h"
#include "game/world/RingLift.h"
#include "game/world/ShotEffects.h"
#include "platform/core/Scene.h"
#include "platform/kits/paths/PathContainer.h"
#include "platform/kits/house/Carriable.h"
#include "platform/kits/house/HouseRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"

namespace hh {
namespace {

constexpr float kDoorThickness = 0.05f;
constexpr float kGlassThickness = 0.02f;
// Trigger volumes of the level events: a layer outside the NPCs' sight casts.
constexpr int kEventVolumeLayer = 2;
constexpr glm::vec3 kSwitchSize{0.08f, 0.12f, 0.03f};
constexpr float kShadeRadius = 0.14f;
constexpr float kGlowOfLitShade = 0.9f;

constexpr glm::vec3 kObjectiveSize{0.2f};
constexpr glm::vec3 kObjectiveColour{0.9f, 0.75f, 0.2f};
constexpr glm::vec3 kSceneryColour{0.32f, 0.3f, 0.28f};

// The groups of a parent, made when the first record of their kind is placed.
class Groups {
public:
    Groups(Scene& scene, Transform& parent, std::vector<GameObject*>& made) : scene_(scene), parent_(parent), made_(made) {}

    Transform& operator()(const std::string& name) {
        Transform*& group = groups_[name];
        if (!group) {
            GameObject& object = scene_.CreateObject(name);
            object.transform.SetParent(&parent_, false);
            made_.push_back(&object);
            group = &object.transform;
        }
        return *group;
    }

private:
    Scene& scene_;
    Transform& parent_;
    std::vector<GameObject*>& made_;
    std::map<std::string, Transform*> groups_;
};

}  // namespace

HousePlacer::HousePlacer(Scene& scene, const HouseMaterials& materials, float wallHeight, float wallThickness)
    : scene_(scene), materials_(materials), wallHeight_(wallHeight), wallThickness_(wallThickness) {}

GameObject& HousePlacer::Group(const std::string& name, Transform& parent) {
    GameObject& group = scene_.CreateObject(name);
    group.transform.SetParent(&parent, false);
    return group;
}

namespace {

// A surface's maps, shared by every wall and floor of that material.
void TakeSurface(const std::string& name, Material& material) {
    const SurfaceInfo* surface = FindSurface(name);
    const SurfaceMaps* maps = surface ? SurfaceMapsOf(name) : nullptr;
    if (!maps) return;
    material.texture = maps->albedo;
    material.normalMap = maps->normal;
    material.greyInNormalMap = maps->greyInNormal;
    material.mapScale = surface->metres;
}

}  // namespace

Material HousePlacer::MaterialNamed(const std::string& name) const {
    Material material;
    const auto it = materials_.find(name);
    if (it == materials_.end()) {
        material.colour = {0.5f, 0.5f, 0.5f, 1.0f};
        return material;
    }
    material.colour = it->second.colour;
    material.emission = it->second.emission;
    material.specular = it->second.specular;
    material.smoothness = it->second.smoothness;
    TakeSurface(name, material);
    return material;
}

// A drawn piece, solid unless told otherwise, centred at `position` in its parent's space.
GameObject& HousePlacer::Piece(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size,
                               float yaw, const std::string& material, bool solid, HouseShape shape) {
    GameObject& object = scene_.CreateObject(name);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(position);
    object.transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    MeshPtr mesh;
    if (shape == HouseShape::Box) {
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
        box.size = shape == HouseShape::Box ? size : glm::vec3(1.0f);
    }
    return object;
}

// A box collider of a level; solid boxes are drawn too, in the given colour (volumes stay invisible).
GameObject& HousePlacer::Box(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size,
                             bool trigger, glm::vec3 colour) {
    GameObject& object = scene_.CreateObject(name);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    if (!trigger) {
        Material matte;
        matte.colour = glm::vec4(colour, 1.0f);
        object.AddComponent<MeshRenderer>(Mesh::Box(size), matte);
    }
    return object;
}

void HousePlacer::PlaceHouse(const HouseData& house) {
    GameObject& root = scene_.CreateObject("House");
    // Switched on once complete, so that the registry's creation step finds the doors' locks set
    // even when the house is built straight into a running scene.
    root.SetActive(false);
    HouseRegistry& registry = root.AddComponent<HouseRegistry>();
    const glm::vec2 size = house.groundMax - house.groundMin;
    if (size.x > 0.0f && size.y > 0.0f) {
        const glm::vec2 middle = (house.groundMin + house.groundMax) * 0.5f;
        Piece("Ground", root.transform, {middle.x, -0.5f, middle.y}, {size.x, 1.0f, size.y}, 0.0f,
              house.groundMaterial);
    }
    PlaceContent(house, root.transform, &registry);

    if (house.lightning) PlaceLightning(scene_, root.transform, *house.lightning);
    GameObject& moon = Group("Moonlight", root.transform);
    moon.transform.SetLocalEulerAngles({house.moon.pitch, house.moon.yaw, 0.0f});
    Light& moonlight = moon.AddComponent<Light>();
    moonlight.type = LightType::Directional;
    moonlight.colour = house.moon.colour;
    moonlight.intensity = house.moon.intensity;
    // Inside the lined rooms the moon gives its diffuse light alone (it shows no highlight through
    // a wall), which costs a surface there no pass of the lit shader's light loop.
    Light::Reach indoors{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const RoomArea& room : roomAreas_) {
        if (room.walls.empty()) continue;
        indoors.min = glm::min(indoors.min, glm::vec3(room.min.x, -0.5f, room.min.y));
        indoors.max = glm::max(indoors.max, glm::vec3(room.max.x, wallHeight_ + 0.5f, room.max.y));
    }
    if (indoors.min.x <= indoors.max.x) moonlight.diffuseOnly = indoors;

    // The night holds only while the house is loaded: the menus after it get their own light.
    RenderSettings& night = root.AddComponent<SceneLighting>().settings;
    night.ambientColour = house.ambient;
    night.fog = house.fogColour.has_value();
    if (house.fogColour) {
        night.fogColour = *house.fogColour;
        night.fogDensity = house.fogDensity;
    }
    root.SetActive(true);
}

std::vector<GameObject*> HousePlacer::PlaceContent(const HouseContent& content, Transform& parent,
                                                   HouseRegistry* registry) {
    std::vector<GameObject*> made;
    Groups group(scene_, parent, made);
    for (const HouseRoomData& room : content.rooms) Room(room, group("Rooms"));
    for (const HouseWallData& wall : content.walls) Wall(wall, group("Walls"));
    for (const HouseDoorData& door : content.doors) Door(door, group("Doors"), registry);
    for (const HouseFurnitureData& piece : content.furniture) Furniture(piece, group("Furniture"));
    for (const HousePropData& prop : content.props) Prop(prop, group("Props"));
    for (const HouseLampData& lamp : content.lamps) Lamp(lamp, group("Lamps"));
    for (const HouseCharacterData& character : content.characters) Character(character, group("Characters"));
    for (const HouseNpcData& npc : content.npcs) Npc(npc, group("NPCs"));
    for (const HouseEventData& event : content.events) Event(event, group("Events"));
    for (const HouseKeyData& key : content.keys) PlaceKey(scene_, group("Keys"), key.door, key.position, true);
    for (const HouseOpenDoorData& open : content.openDoors) {
        GameObject& ajar = scene_.CreateObject(std::string(DoorTypeName(open.door)) + " Stands Open");
        ajar.transform.SetParent(&group("Doors"), false);
        ajar.AddComponent<DoorStandsOpen>().door = open.door;
    }
    for (const HouseLiftData& lift : content.lifts) Lift(lift, group("Lifts"));
    if (!content.lampStates.empty()) LampStates(content.lampStates, group("Lighting"));
    for (const HouseBinData& bin : content.bins) Bin(bin, group("Bins"));
    for (const HouseSwingDoorData& door : content.swingDoors) SwingDoor(door, group("Doors"));
    // Last, so that the open button opens the last opener's doors: the way out of the house.
    for (const HouseOpenerData& opener : content.openers) made.push_back(&Opener(opener, parent));
    return made;
}

void HousePlacer::Room(const HouseRoomData& room, Transform& parent) {
    const glm::vec2 size = room.max - room.min;
    const glm::vec2 middle = (room.min + room.max) * 0.5f;
    roomAreas_.push_back({room.min, room.max, room.walls});
    GameObject& floor = Group(room.name, parent);
    auto& underfoot = floor.AddComponent<HouseFloor>();
    underfoot.material = room.floor;
    underfoot.min = room.min;
    underfoot.max = room.max;
    // Floors and ceilings are only drawn: the ground carries everybody, and nothing reaches up.
    Piece(room.name + " Floor", floor.transform, {middle.x, 0.01f, middle.y}, {size.x, 0.02f, size.y}, 0.0f,
          room.floor, false);
    if (!room.ceiling.empty())
        Piece(room.name + " Ceiling", floor.transform, {middle.x, wallHeight_ + 0.05f, middle.y},
              {size.x, 0.1f, size.y}, 0.0f, room.ceiling, false);
}

// A wall in solid runs between its openings, with the wall above each opening and, for a window,
// the wall below it and the pane.
void HousePlacer::Wall(const HouseWallData& wall, Transform& parent) {
    const float height = wall.height > 0.0f ? wall.height : wallHeight_;
    const float thickness = wall.thickness > 0.0f ? wall.thickness : wallThickness_;
    const glm::vec2 along = wall.to - wall.from;
    const float length = glm::length(along);
    const glm::vec2 direction = along / length;
    // The wall's X axis runs from `from` to `to`.
    const float yaw = glm::degrees(std::atan2(-direction.y, direction.x));
    GameObject& group = Group(wall.name, parent);
    int pieces = 0;
    const auto piece = [&](float start, float end, float bottom, float top, const std::string& material,
                           float depth) {
        if (end - start <= 1e-4f || top - bottom <= 1e-4f) return;
        const glm::vec2 middle = wall.from + direction * ((start + end) * 0.5f);
        Piece(wall.name + " " + std::to_string(++pieces), group.transform, {middle.x, (bottom + top) * 0.5f, middle.y},
              {end - start, top - bottom, depth}, yaw, material);
    };
    // The wall's two faces, `side` 1 and −1 across it. A face inside a lined room takes the room's
    // lining, so one wall can be brick outside and wallpaper in, or papered differently in the two
    // rooms it parts.
    const glm::vec2 left{direction.y, -direction.x};
    const auto faceAt = [&](float at, float side) {
        const RoomArea* room = RoomAt(wall.from + direction * at + left * side * (thickness * 0.5f + 0.05f));
        return room && !room->walls.empty() ? room->walls : wall.material;
    };
    // Where the rooms on either side change along the wall: every room's corner lines crossed.
    std::vector<float> cuts;
    for (const RoomArea& room : roomAreas_)
        for (const glm::vec2 corner : {room.min, room.max}) {
            if (std::abs(direction.x) > 1e-4f) cuts.push_back((corner.x - wall.from.x) / direction.x);
            if (std::abs(direction.y) > 1e-4f) cuts.push_back((corner.y - wall.from.y) / direction.y);
        }
    std::sort(cuts.begin(), cuts.end());
    const auto solid = [&](float start, float end, float bottom, float top) {
        if (top - bottom <= 1e-4f) return;
        float from = start;
        while (from < end - 1e-4f) {
            // The run goes on while both faces stay the same.
            float to = end;
            for (const float cut : cuts) {
                if (cut <= from + 1e-3f || cut >= end - 1e-3f) continue;
                const float probe = (from + cut) * 0.5f;
                if (faceAt(probe, 1.0f) != faceAt(cut + 1e-3f, 1.0f) || faceAt(probe, -1.0f) != faceAt(cut + 1e-3f, -1.0f)) {
                    to = cut;
                    break;
                }
            }
            const std::string runLeft = faceAt((from + to) * 0.5f, 1.0f);
            const std::string runRight = faceAt((from + to) * 0.5f, -1.0f);
            if (runLeft == runRight) {
                piece(from, to, bottom, top, runLeft, thickness);
            } else {
                // Two half walls back to back, each with its own face.
                const glm::vec2 shift = left * (thickness * 0.25f);
                const glm::vec2 middle = wall.from + direction * ((from + to) * 0.5f);
                for (const float side : {1.0f, -1.0f}) {
                    const glm::vec2 at = middle + shift * side;
                    Piece(wall.name + " " + std::to_string(++pieces), group.transform, {at.x, (bottom + top) * 0.5f, at.y},
                          {to - from, top - bottom, thickness * 0.5f}, yaw, side > 0 ? runLeft : runRight);
                }
            }
            from = to;
        }
    };
    float cursor = -thickness * 0.5f;
    for (const HouseOpeningData& opening : wall.openings) {
        const float start = opening.at - opening.width * 0.5f;
        const float end = opening.at + opening.width * 0.5f;
        solid(cursor, start, 0.0f, height);
        solid(start, end, opening.sill + opening.height, height);
        solid(start, end, 0.0f, opening.sill);
        if (!opening.glass.empty())
            piece(start, end, opening.sill, opening.sill + opening.height, opening.glass, kGlassThickness);
        cursor = end;
    }
    solid(cursor, length + thickness * 0.5f, 0.0f, height);
}

const HousePlacer::RoomArea* HousePlacer::RoomAt(glm::vec2 point) const {
    for (const RoomArea& room : roomAreas_)
        if (point.x >= room.min.x && point.x <= room.max.x && point.y >= room.min.y && point.y <= room.max.y) return &room;
    return nullptr;
}

void HousePlacer::Door(const HouseDoorData& door, Transform& parent, HouseRegistry* registry) {
    const HungDoor hung = Hang(door, parent);
    DressLockableDoor(scene_, door, hung.hinge, hung.pivot, hung.leaf, registry);
}

// The leaf, named as the house kit knows the door, swings on a pivot at the hinge that carries
// the door's state machine; it reaches along the hinge's +X.
template <class DoorData>
HousePlacer::HungDoor HousePlacer::Hang(const DoorData& door, Transform& parent) {
    GameObject& hinge = Group(door.name + " Hinge", parent);
    hinge.transform.SetLocalPosition({door.hinge.x, 0.0f, door.hinge.y});
    hinge.transform.SetLocalEulerAngles({0.0f, door.yaw, 0.0f});
    GameObject& pivot = Group(door.name + " Pivot", hinge.transform);
    GameObject& leaf = Piece(door.name, pivot.transform, {door.width * 0.5f, door.height * 0.5f, 0.0f},
                             {door.width, door.height, kDoorThickness}, 0.0f, door.material);
    return {hinge, pivot, leaf};
}

GameObject& HousePlacer::Opener(const HouseOpenerData& data, Transform& parent) {
    GameObject& object = Group(data.name, parent);
    object.transform.SetLocalPosition({data.center.x, 0.0f, data.center.y});
    object.transform.SetLocalEulerAngles({0.0f, data.yaw, 0.0f});
    auto& opener = object.AddComponent<OpenRespectiveDoor>();
    opener.mainDoor = data.mainDoor;
    if (data.volume) {
        BoxCollider& volume = object.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.center = data.volume->center;
        volume.size = data.volume->size;
    }
    const float leafWidth = data.width * 0.5f - 0.02f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& hinge = Group(data.name + (side < 0 ? " Left" : " Right"), object.transform);
        hinge.transform.SetLocalPosition({side * data.width * 0.5f, 0.0f, 0.0f});
        GameObject& leaf = Piece(hinge.name + " Leaf", hinge.transform,
                                 {-side * leafWidth * 0.5f, data.height * 0.5f, 0.0f},
                                 {leafWidth, data.height, kDoorThickness}, 0.0f, data.material);
        // A kinematic body keeps a moving leaf out of the navmesh and lets it sweep through the
        // world as it turns.
        if (data.sweeps) leaf.AddComponent<Rigidbody>().isKinematic = true;
        opener.Doors.push_back(Ref<GameObject>(hinge));
        opener.DoorOpenPositions.push_back({0.0f, side * data.openAngle, 0.0f});
    }
    return object;
}

// A thing drawn as its model from the catalog, stretched to its box, with the box as its collider;
// a plain piece when the catalog has no model of that name.
GameObject& HousePlacer::Thing(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size,
                               float yaw, const std::string& material, bool solid, HouseShape shape) {
    const Model* model = FindModel(name);
    if (!model) return Piece(name, parent, position, size, yaw, material, solid, shape);
    GameObject& object = scene_.CreateObject(name);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(position);
    object.transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    BuildModel(scene_, object, *model, glm::vec3(0.0f), size, MaterialNamed(material),
               [this](std::string_view look) { return MaterialNamed(std::string(look)); });
    if (solid) object.AddComponent<BoxCollider>().size = size;
    return object;
}

void HousePlacer::Furniture(const HouseFurnitureData& piece, Transform& parent) {
    GameObject& object =
        Thing(piece.name, parent, piece.position, piece.size, piece.yaw, piece.material, piece.solid, piece.shape);
    if (!piece.tag.empty()) object.tag = piece.tag;
}

void HousePlacer::Prop(const HousePropData& data, Transform& parent) {
    GameObject& prop = Thing(data.name, parent, data.position, data.size, 0.0f, data.material);
    prop.AddComponent<Rigidbody>().mass = data.mass;
    prop.AddComponent<Pickupable>();
    prop.tag = "Interactable";
}

void HousePlacer::Lamp(const HouseLampData& data, Transform& parent) {
    GameObject& lamp =
        Piece(data.name, parent, data.position, glm::vec3(kShadeRadius * 2.0f), 0.0f, data.shade, false, HouseShape::Sphere);
    if (data.on) lamp.GetComponent<MeshRenderer>()->material.emission = data.colour * kGlowOfLitShade;
    Light& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.colour = data.colour;
    light.intensity = data.intensity;
    light.range = data.range;
    if (const RoomArea* room = RoomAt({data.position.x, data.position.z})) {
        // Just inside the middle lines of the room's walls, so that the next room's floor is left
        // out while the walls themselves are lit; from the top of the ground (which lies under
        // every floor) up past the ceiling.
        constexpr float kInside = 0.05f;
        const glm::vec2 min = room->min;
        const glm::vec2 max = room->max;
        light.reach = Light::Reach{{min.x + kInside, 0.001f, min.y + kInside}, {max.x - kInside, wallHeight_ + 0.5f, max.y - kInside}};
    }
    light.SetEnabled(data.on);
    LampShade& look = lamp.AddComponent<LampShade>();
    look.unlit = MaterialNamed(data.shade);
    look.lit = look.unlit;
    look.lit.emission = data.colour * kGlowOfLitShade;
    if (data.lightSwitch) {
        GameObject& button =
            Piece(data.name + " Switch", parent, data.lightSwitch->position, kSwitchSize, data.lightSwitch->yaw, data.shade);
        DressLampSwitch(scene_, lamp, button, data, MaterialNamed(data.shade), kGlowOfLitShade, parent);
    }
}

// The deck is a moving body: it stays out of the navmesh and carries what stands on it.
void HousePlacer::Lift(const HouseLiftData& data, Transform& parent) {
    GameObject& deck = Piece(data.name, parent, data.position, data.size, 0.0f, data.material);
    deck.AddComponent<Rigidbody>().isKinematic = true;
    deck.AddComponent<RingLift>();
}

void HousePlacer::Bin(const HouseBinData& data, Transform& parent) {
    GameObject& bin = Piece(data.name, parent, data.position, data.size, 0.0f, data.material, false, HouseShape::Cylinder);
    BoxCollider& volume = bin.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = glm::vec3(1.0f);  // scaled to the bin's size with its object
    GameObject& arrow = Piece(data.name + " Arrow", parent, data.position + glm::vec3(0.0f, data.size.y * 0.5f + 0.5f, 0.0f),
                              glm::vec3(0.12f, 0.3f, 0.12f), 0.0f, data.material, false);
    MeshRenderer& look = *arrow.GetComponent<MeshRenderer>();
    look.material.emission = {0.9f, 0.75f, 0.2f};  // seen in the dark
    arrow.AddComponent<ArrowMomentScript>();
    bin.AddComponent<GarabageBin>().Arrow = arrow;
}

void HousePlacer::SwingDoor(const HouseSwingDoorData& door, Transform& parent) {
    const HungDoor hung = Hang(door, parent);
    DressSwingDoor(scene_, door, hung.hinge, hung.pivot, hung.leaf);
}

void HousePlacer::LampStates(const std::vector<HouseLampStateData>& states, Transform& parent) {
    GameObject& object = scene_.CreateObject("Lamp States");
    object.transform.SetParent(&parent, false);
    auto& lighting = object.AddComponent<LevelLighting>();
    for (const HouseLampStateData& state : states) lighting.lamps.push_back({state.lamp, state.on});
}

void HousePlacer::Character(const HouseCharacterData& data, Transform& parent) {
    GameObject& spot = Group(data.name, parent);
    spot.transform.SetLocalPosition(data.position);
    spot.transform.SetLocalEulerAngles({0.0f, data.yaw, 0.0f});
    spot.AddComponent<HouseCharacterSpot>().kind = data.kind;
}

void HousePlacer::Event(const HouseEventData& data, Transform& parent) {
    GameObject& moment = Group(data.name, parent);
    auto& event = moment.AddComponent<LevelEvent>();
    event.onEnter = data.when == HouseEventData::When::Enter;
    event.delay = data.delay;
    event.target = data.target;
    event.call = data.call;
    if (!event.onEnter) return;
    // The box is on a layer the NPCs' sight casts leave out (they test 0, 10, 11, 13 and 20):
    // a room-sized volume would otherwise hide whoever stands in it.
    moment.layer = kEventVolumeLayer;
    moment.transform.SetLocalPosition(data.position);
    auto& volume = moment.AddComponent<BoxCollider>();
    volume.size = data.size;
    volume.isTrigger = true;
    volume.excludeFromNavMesh = true;
}

// NPCs are built switched off and switched on by their group's first frame: by then the scene's
// navmesh is baked (and a level's group is shown only when its level starts), so they spawn on it.
void HousePlacer::Npc(const HouseNpcData& data, Transform& parent) {
    GameObject& npc = BuildNpc(scene_, parent, data).gameObject();
    if (npc.GetComponent<NpcAttack>()) npc.AddComponent<ShotEffects>();
    StartEvent* start = parent.gameObject().GetComponent<StartEvent>();
    if (!start) start = &parent.gameObject().AddComponent<StartEvent>();
    Ref<GameObject> npcRef(npc);
    start->onStart.AddPersistentListener([npcRef] {
        if (npcRef) npcRef->SetActive(true);
    });
}

// An objective stands where its level puts it, on what is under it: drawn as its model in its own
// size, its bottom where the bottom of the objective's box would be; the box reaches over the
// model too, so that the look rests on any of it.
GameObject& HousePlacer::Objective(const PlacedObjectData& objective, Transform& parent) {
    const Model* model = FindModel(objective.name);
    if (!model) return Box(objective.name, parent, objective.position, kObjectiveSize, false, kObjectiveColour);
    GameObject& object = scene_.CreateObject(objective.name);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(objective.position);
    const glm::vec3 size = model->Size();
    const float bottom = -kObjectiveSize.y * 0.5f;
    BuildModel(scene_, object, *model, {0.0f, bottom + size.y * 0.5f, 0.0f}, size, Material{},
               [this](std::string_view look) { return MaterialNamed(std::string(look)); });
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = glm::max(size, kObjectiveSize);
    box.center = {0.0f, bottom + box.size.y * 0.5f, 0.0f};
    return object;
}

LevelPlacement HousePlacer::PlaceLevel(const LevelData& data, int pickupLayer) {
    LevelPlacement placed;
    Transform& root = scene_.CreateObject("Level " + std::to_string(data.number)).transform;
    const auto hidden = [](GameObject& object) {
        object.SetActive(false);
        return Ref<GameObject>(object);
    };
    for (const PlacedObjectData& objective : data.objects) {
        GameObject& object = Objective(objective, root);
        object.tag = "Usable";
        object.layer = pickupLayer;
        placed.objectives.push_back(hidden(object));
    }
    for (const PlacedObjectData& scenery : data.environment)
        placed.environment.push_back(
            hidden(Box(scenery.name, root, scenery.position, glm::vec3(1.0f), false, kSceneryColour)));
    if (data.openable) {
        GameObject& chest = Box("Level " + std::to_string(data.number) + " Open-able", root, data.openable->position,
                                data.openable->size, true, kSceneryColour);
        chest.tag = "OpenAbleObject";
        placed.environment.push_back(hidden(chest));
    }
    if (data.finish) {
        GameObject& finish = Box("Level " + std::to_string(data.number) + " Finish", root, data.finish->position,
                                 data.finish->size, true, kSceneryColour);
        finish.tag = "Finish";
        placed.environment.push_back(hidden(finish));
    }
    for (GameObject* object : PlaceContent(data.content, root, nullptr)) placed.environment.push_back(hidden(*object));
    placed.path = hidden(scene_.CreateObject(data.pathName.empty() ? "Path" : data.pathName));
    placed.path->transform.SetParent(&root, false);
    // The path kit's container: the waypoints numbered from 0, the index a walker reads from the name.
    placed.path->AddComponent<PathContainer>();
    for (std::size_t i = 0; i < data.waypoints.size(); ++i) {
        Transform& waypoint = scene_.CreateObject(PathContainer::kWaypointPrefix + std::to_string(i)).transform;
        waypoint.SetParent(&placed.path->transform, false);
        waypoint.SetLocalPosition(data.waypoints[i]);
    }
    return placed;
}

Transform& HousePlacer::PlaceSpawnPoint(const LevelData& level, float lift) {
    GameObject& spawn = scene_.CreateObject("Spawn " + std::to_string(level.number));
    spawn.transform.SetPosition(level.spawnPosition + glm::vec3(0, lift, 0));
    spawn.transform.SetEulerAngles({0, level.spawnYaw, 0});
    return spawn.transform;
}

}  // namespace hh
