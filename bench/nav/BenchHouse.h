#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavGeometry.h"

namespace hh::bench {

// A box of a made-up house, as a collider would describe it.
struct HouseBox {
    glm::vec3 center;
    glm::vec3 size;
};

// One storey of rooms in a grid under a roof: outer walls, inner walls with doorways, and
// furniture in every room (beds, tables, cupboards, chairs). About 200 boxes, 2,300 triangles,
// for 4 x 4 rooms.
inline std::vector<HouseBox> MakeHouse(int roomsX = 4, int roomsZ = 4, float room = 5.0f) {
    std::vector<HouseBox> boxes;
    const float width = roomsX * room, depth = roomsZ * room;
    const float wallHeight = 3.0f, wall = 0.2f, door = 1.6f;
    boxes.push_back({{width / 2, -0.1f, depth / 2}, {width + 4, 0.2f, depth + 4}});                // ground
    boxes.push_back({{width / 2, wallHeight + 0.1f, depth / 2}, {width, 0.2f, depth}});              // roof
    // Walls along x at each z = k * room, split by a doorway in every room but on the outside.
    for (int k = 0; k <= roomsZ; ++k)
        for (int i = 0; i < roomsX; ++i) {
            const float x0 = i * room, z = k * room;
            const bool outer = k == 0 || k == roomsZ;
            if (outer) {
                boxes.push_back({{x0 + room / 2, wallHeight / 2, z}, {room, wallHeight, wall}});
                continue;
            }
            const float left = (room - door) / 2;
            boxes.push_back({{x0 + left / 2, wallHeight / 2, z}, {left, wallHeight, wall}});
            boxes.push_back({{x0 + room - left / 2, wallHeight / 2, z}, {left, wallHeight, wall}});
        }
    for (int k = 0; k <= roomsX; ++k)
        for (int j = 0; j < roomsZ; ++j) {
            const float z0 = j * room, x = k * room;
            const bool outer = k == 0 || k == roomsX;
            const float left = (room - door) / 2;
            if (outer && !(k == 0 && j == 0)) {
                boxes.push_back({{x, wallHeight / 2, z0 + room / 2}, {wall, wallHeight, room}});
                continue;
            }
            boxes.push_back({{x, wallHeight / 2, z0 + left / 2}, {wall, wallHeight, left}});
            boxes.push_back({{x, wallHeight / 2, z0 + room - left / 2}, {wall, wallHeight, left}});
        }
    // Furniture in the corners, clear of the doorways, a little different in every room.
    for (int i = 0; i < roomsX; ++i)
        for (int j = 0; j < roomsZ; ++j) {
            const glm::vec3 o{i * room, 0.0f, j * room};
            const float s = 0.1f * static_cast<float>((i + 2 * j) % 3);
            boxes.push_back({o + glm::vec3{0.9f, 0.25f, 0.8f + s}, {1.2f, 0.5f, 1.0f}});        // bed
            boxes.push_back({o + glm::vec3{4.2f, 0.75f, 4.2f}, {1.0f, 0.08f, 1.0f}});           // table top
            for (float dx : {-0.45f, 0.45f})
                for (float dz : {-0.45f, 0.45f})
                    boxes.push_back({o + glm::vec3{4.2f + dx, 0.36f, 4.2f + dz}, {0.06f, 0.72f, 0.06f}});  // legs
            boxes.push_back({o + glm::vec3{4.2f - s, 1.0f, 0.6f}, {1.0f, 2.0f, 0.6f}});         // cupboard
            boxes.push_back({o + glm::vec3{0.8f, 0.45f, 4.2f}, {0.5f, 0.9f, 0.5f}});            // chair
        }
    return boxes;
}

inline NavGeometry HouseGeometry(const std::vector<HouseBox>& boxes) {
    NavGeometry geometry;
    for (const HouseBox& box : boxes) geometry.AddBox(box.center, box.size);
    return geometry;
}

}  // namespace hh::bench
