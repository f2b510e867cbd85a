#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/DebugLine.h"

namespace hh::detail {

// A collider's shape placed in the world: what the physics world builds, the navmesh gatherer
// triangulates and the debug overlay outlines. Plain data, no Bullet.
struct WorldShape {
    ColliderKind kind = ColliderKind::Box;
    glm::vec3 center{0.0f};                      // mesh: the object's position
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the object's rotation
    glm::vec3 halfExtents{0.0f};                 // box
    float radius = 0.0f;                         // sphere, capsule
    float halfSegment = 0.0f;                    // capsule: from its centre to either cap's centre
    int axis = 1;                                // capsule, in the object's frame
    glm::vec3 scale{1.0f};                       // mesh: the object's scale, applied before rotation
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* indices = nullptr;
    std::uint64_t meshRevision = 0;
};

// Places the collider's shape with its object's transform. Returns why it cannot be placed (zero
// size, not a number, no mesh), or an empty string. Mesh contents are checked by CheckMesh.
std::string PlaceShape(const Collider& collider, WorldShape& out);
// Every index in range, every number finite, at least one triangle with an area.
std::string CheckMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);

// Same size and form, wherever it stands.
bool SameGeometry(const WorldShape& a, const WorldShape& b);
bool SamePose(const WorldShape& a, const WorldShape& b);

// The rotation that takes +Y to the capsule's axis in the world.
glm::quat CapsuleFrame(const WorldShape& shape);
// A mesh vertex in the world.
glm::vec3 MeshPoint(const WorldShape& shape, const glm::vec3& local);

// Outward-facing triangles (counter-clockwise seen from outside), appended.
void AppendTriangles(const WorldShape& shape, std::vector<glm::vec3>& vertices, std::vector<int>& indices);
void AppendOutline(const WorldShape& shape, const glm::vec3& colour, std::vector<DebugLine>& lines);

}  // namespace hh::detail
