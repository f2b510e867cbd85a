#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace hh {

class Engine;
class Scene;

// The level's fixed solid surfaces as one triangle soup in world space, for the navigation baker.
//
// Gathers every enabled, non-trigger collider of the loaded scenes whose object and parents carry
// no Rigidbody (doors and movable props do, kinematic or not, so they never end up baked into the
// navmesh) and whose `excludeFromNavMesh` is false. Boxes give 12 triangles, spheres and capsules
// coarse triangulations, meshes their own triangles. Character movers are never included. A
// collider that cannot be built (empty, not a number) is left out, as the physics world leaves it.
//
// Appends to `vertices` and `indices` (three indices per triangle, counted from the start of
// `vertices`); works with or without a PhysicsWorld.
void CollectStaticSolidTriangles(const Engine& engine, std::vector<glm::vec3>& vertices, std::vector<int>& indices);
// The same surfaces as they will be once `staged` replaces the active scene: the persistent
// scene's, then the staged scene's (not loaded yet).
void CollectStaticSolidTriangles(const Engine& engine, const Scene& staged, std::vector<glm::vec3>& vertices,
                                 std::vector<int>& indices);

}  // namespace hh
