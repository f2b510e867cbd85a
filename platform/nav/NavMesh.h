#pragma once

#include <glm/vec3.hpp>

#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavPath.h"

namespace hh {

// Navmesh queries on the current engine's baked navmesh (see NavMeshData for what each answers).
// With no engine, no NavMeshSystem or nothing baked they find nothing.
class NavMesh {
public:
    static bool IsBaked();
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit);
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path);
    static bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);
};

}  // namespace hh
