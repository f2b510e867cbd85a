/*
 * Adds the triangles of fixed solid colliders to the caller's lists: the two public functions
 * choose which colliders to visit, and AppendCollider decides whether each one counts and places
 * its shape.
 */
#include "platform/physics/StaticGeometry.h"

#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/WorldShape.h"

namespace hh {

namespace {

void AppendCollider(const Collider& collider, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    if (!collider.IsActiveAndEnabled() || collider.isTrigger || collider.excludeFromNavMesh) return;
    if (dynamic_cast<const CharacterMover*>(&collider) || collider.AttachedRigidbody()) return;
    detail::WorldShape shape;
    // PlaceShape and CheckMesh give a non-empty answer for a shape that cannot be used. The
    // collider is then skipped before anything is appended, so the lists never hold part of it.
    if (!detail::PlaceShape(collider, shape).empty()) return;
    if (shape.kind == ColliderKind::Mesh && !detail::CheckMesh(*shape.vertices, *shape.indices).empty()) return;
    detail::AppendTriangles(shape, vertices, indices);
}

}  // namespace

void CollectStaticSolidTriangles(const Engine& engine, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    for (const Collider* collider : engine.FindObjectsOfType<Collider>()) AppendCollider(*collider, vertices, indices);
}

void CollectStaticSolidTriangles(const Engine& engine, const Scene& staged, std::vector<glm::vec3>& vertices,
                                 std::vector<int>& indices) {
    // The staged scene is walked object by object, with the persistent scene's triangles ahead of
    // its own.
    for (const Scene* scene : {&engine.PersistentScene(), &staged})
        for (const GameObject* object : engine.ObjectsOf(*scene))
            if (object->ActiveInHierarchy())
                for (const Collider* collider : object->GetComponents<Collider>())
                    AppendCollider(*collider, vertices, indices);
}

}  // namespace hh
