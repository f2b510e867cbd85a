#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/scenes/HouseData.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace hh {

class GameObject;
class HouseRegistry;
class Scene;
class Transform;
struct LevelData;
struct PlacedObjectData;

// What placing one level made: its objects start hidden, and the level flow shows those of the
// level being played.
struct LevelPlacement {
    std::vector<Ref<GameObject>> objectives;  // tagged "Usable", in the data's order
    // Scenery, the open-able object, the finish point, then the level's own records.
    std::vector<Ref<GameObject>> environment;
    Ref<GameObject> path;  // its children are the waypoints, in order
};

// The one placer: turns house data and level data into objects of a scene. Every record kind is
// placed here, each under its group ("Rooms", "Walls", "Doors", "Furniture", "Props", "Lamps",
// "Characters") of the object it is placed into; door openers stand on their own, created last so
// that the open button opens the last one's doors.
class HousePlacer {
public:
    HousePlacer(Scene& scene, const HouseMaterials& materials, float wallHeight = 3.0f, float wallThickness = 0.2f);

    // The whole house under one "House" object that carries the house registry, the moonlight and
    // the dark of the night while the scene is loaded.
    void PlaceHouse(const HouseData& house);

    // One level under "Level N": its objectives (solid boxes of `pickupLayer`), scenery, the
    // open-able and finish volumes, its path, and its own records, all hidden.
    LevelPlacement PlaceLevel(const LevelData& level, int pickupLayer);
    // The spawn point of a level, `lift` metres above its floor position, turned to its yaw.
    Transform& PlaceSpawnPoint(const LevelData& level, float lift);

    // The records of `content` under `parent`; the lockable doors' locks go to `registry`.
    // Returns the objects placed straight under `parent` (groups and openers).
    std::vector<GameObject*> PlaceContent(const HouseContent& content, Transform& parent, HouseRegistry* registry);

private:
    GameObject& Group(const std::string& name, Transform& parent);
    Material MaterialNamed(const std::string& name) const;
    GameObject& Piece(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size, float yaw,
                      const std::string& material, bool solid = true, HouseShape shape = HouseShape::Box);
    GameObject& Thing(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size, float yaw,
                      const std::string& material, bool solid = true, HouseShape shape = HouseShape::Box);
    GameObject& Objective(const PlacedObjectData& objective, Transform& parent);
    GameObject& Box(const std::string& name, Transform& parent, glm::vec3 position, glm::vec3 size, bool trigger,
                    glm::vec3 colour);

    void Room(const HouseRoomData& room, Transform& parent);
    void Wall(const HouseWallData& wall, Transform& parent);
    void Door(const HouseDoorData& door, Transform& parent, HouseRegistry* registry);
    struct HungDoor {
        GameObject& hinge;
        GameObject& pivot;
        GameObject& leaf;
    };
    template <class DoorData>
    HungDoor Hang(const DoorData& door, Transform& parent);
    void Furniture(const HouseFurnitureData& piece, Transform& parent);
    void Prop(const HousePropData& prop, Transform& parent);
    void Lamp(const HouseLampData& lamp, Transform& parent);
    void Character(const HouseCharacterData& character, Transform& parent);
    void Npc(const HouseNpcData& npc, Transform& parent);
    void Event(const HouseEventData& event, Transform& parent);
    void Lift(const HouseLiftData& lift, Transform& parent);
    void Bin(const HouseBinData& bin, Transform& parent);
    void SwingDoor(const HouseSwingDoorData& door, Transform& parent);
    void LampStates(const std::vector<HouseLampStateData>& states, Transform& parent);
    GameObject& Opener(const HouseOpenerData& opener, Transform& parent);

    Scene& scene_;
    const HouseMaterials& materials_;
    float wallHeight_;
    float wallThickness_;
    // The rooms placed so far, by their walls' middle lines on the ground: a lamp lights its own,
    // and a wall takes each room's lining on the face that room sees.
    struct RoomArea {
        glm::vec2 min, max;
        std::string walls;
    };
    std::vector<RoomArea> roomAreas_;
    const RoomArea* RoomAt(glm::vec2 point) const;
};

}  // namespace hh
