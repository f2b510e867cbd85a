/*
 * Filters the engine's colliders, then runs each remaining one through PlaceShape, CheckMesh if it
 * is a mesh, and AppendTriangles. The output grows only after a collider has passed its checks.
 */
#include "platform/physics/StaticGeometry.h"

#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/WorldShape.h"

namespace hh {

void CollectStaticSolidTriangles(const Engine& engine, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    for (const Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->isTrigger || collider->excludeFromNavMesh) continue;
        if (dynamic_cast<const CharacterMover*>(collider) || collider->AttachedRigidbody()) continue;
        detail::WorldShape shape;
        // An empty string means success. PlaceShape must come first, as it fills in the vertices
        // and indices that CheckMesh reads.
        if (!detail::PlaceShape(*collider, shape).empty()) continue;
        if (shape.kind == ColliderKind::Mesh && !detail::CheckMesh(*shape.vertices, *shape.indices).empty()) continue;
        detail::AppendTriangles(shape, vertices, indices);
    }
}

}  // namespace hh
