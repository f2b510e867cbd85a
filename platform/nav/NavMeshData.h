#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavPath.h"

namespace hh {

namespace detail {
struct NavMeshDetour;
}

// A baked navmesh and the queries on it. Baked once per scene by NavMeshSystem; tools and tests
// can bake one directly from triangles. Queries are cheap and never throw; points off the mesh
// simply find nothing.
class NavMeshData {
public:
    // Null when the geometry holds no walkable surface or cannot be baked; `failure` then says why.
    // Safe on any thread when `warnings` is given: the bake's warnings go there instead of the log.
    static std::unique_ptr<NavMeshData> Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                             std::string* failure = nullptr,
                                             std::vector<std::string>* warnings = nullptr);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavBakeSettings& Settings() const;
    int PolygonCount() const;

    // The nearest navmesh point within `maxDistance` of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;
    // The walk from `from` to `to`, both of which must lie near the navmesh. True for a complete
    // or a partial path; a partial one ends where the navmesh comes closest to `to`.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const;
    // Traces the straight walk from `from` towards `to` over the navmesh; true when an edge of the
    // navmesh blocks it, with `hit` at the blocking point. A start off the navmesh is blocked at once.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const;

    // Opens, shuts or closes the polygons baked for the gate `id` (NavGateVolume): closed ones are
    // left out of every path, raycast and agent's walk, shut ones out of the agents' walks only,
    // until opened again. Returns how many there are.
    int SetGateState(int id, NavGateState state);

    // For debug drawing: the walkable surface as triangles (three points each) and the polygon
    // outlines as segments (two points each), in world space.
    const std::vector<glm::vec3>& DebugTriangles() const;
    const std::vector<glm::vec3>& DebugLines() const;

    // The Detour objects behind this mesh, for the crowd; see detail/NavMeshDetour.h.
    detail::NavMeshDetour& Detour() const { return *detour_; }

private:
    explicit NavMeshData(std::unique_ptr<detail::NavMeshDetour> detour);
    std::unique_ptr<detail::NavMeshDetour> detour_;
};

}  // namespace hh
