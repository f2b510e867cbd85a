/*
 * Forwards navmesh queries to the mesh the current engine holds, resetting the caller's result
 * first so that a failed query leaves no stale answer behind.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSystem.h"

namespace hh {
namespace {

// Looked up anew for each query, so no pointer is kept here to a mesh that may since have been
// replaced.
const NavMeshData* CurrentMesh() {
    const Engine* engine = Engine::CurrentOrNull();
    const NavMeshSystem* system = engine ? engine->GetSystem<NavMeshSystem>() : nullptr;
    return system ? system->Mesh() : nullptr;
}

}  // namespace

bool NavMesh::IsBaked() { return CurrentMesh() != nullptr; }

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = CurrentMesh();
    return mesh && mesh->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) {
    path.Clear();
    const NavMeshData* mesh = CurrentMesh();
    return mesh && mesh->CalculatePath(from, to, path);
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = CurrentMesh();
    if (!mesh) {
        // Nothing to walk on: the ray is blocked where it starts.
        hit.position = from;
        hit.distance = 0.0f;
        hit.hit = true;
        // True means blocked, so a caller testing for a clear line does not take a missing mesh
        // for open ground.
        return true;
    }
    return mesh->Raycast(from, to, hit);
}

}  // namespace hh
