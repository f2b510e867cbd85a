/*
 * Builds a navmesh through Recast and answers position, path and ray queries on it through Detour.
 * A bake yields one NavMeshDetour holding the mesh, query object, filter and debug geometry, which
 * NavMeshData then owns. The queries first snap their points to a polygon with FindNearest, then
 * hand its reference to Detour. All of them share one filter, so changing polygon flags through
 * SetGateState alters later results without a new bake.
 */
#include "platform/nav/NavMeshData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/nav/detail/NavMeshDetour.h"
#include "platform/nav/detail/RecastBake.h"

namespace hh {
namespace detail {
namespace {

// Longest walk a query plans, in polygons; a house needs a few hundred at most.
constexpr int kMaxPathPolygons = 1024;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Detail triangles index the polygon's own corners first, then its extra detail vertices. With
// vertCount 4 and vertBase 10, index 5 is detail vertex 11, whose floats start at 33.
glm::vec3 PolygonVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail, unsigned char index) {
    if (index < poly.vertCount) return ToVec(&tile.verts[poly.verts[index] * 3]);
    return ToVec(&tile.detailVerts[(detail.vertBase + index - poly.vertCount) * 3]);
}

// The renderer draws these as they are, so they are made once after the bake.
void CollectDebugGeometry(NavMeshDetour& detour) {
    const dtNavMesh& mesh = *detour.mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections have no entry in detailMeshes, so this check must come before
            // the lookup below.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int i = 0; i < detail.triCount; ++i) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + i) * 4];
                for (int k = 0; k < 3; ++k) detour.debugTriangles.push_back(PolygonVertex(*tile, poly, detail, tri[k]));
            }
            for (int e = 0; e < poly.vertCount; ++e) {
                // An edge shared by two polygons is listed by the lower-numbered one only.
                const unsigned short neighbour = poly.neis[e];
                // Neighbour numbers are stored plus one, 0 meaning a border; DT_EXT_LINK marks an
                // edge leading into another tile.
                const bool internal = neighbour != 0 && !(neighbour & DT_EXT_LINK);
                // If polygons 2 and 5 share an edge, polygon 2 stores 6 and draws it, while
                // polygon 5 stores 3 and skips it, as 2 < 5.
                if (internal && neighbour - 1 < p) continue;
                detour.debugLines.push_back(ToVec(&tile->verts[poly.verts[e] * 3]));
                detour.debugLines.push_back(ToVec(&tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3]));
            }
        }
    }
}

}  // namespace

NavMeshDetour::NavMeshDetour() {
    // A polygon passes when it has the walkable flag and lacks the closed one; a shut polygon
    // therefore still passes here.
    filter.setIncludeFlags(kWalkableFlag);
    filter.setExcludeFlags(kClosedFlag);
}

NavMeshDetour::~NavMeshDetour() {
    // The query points into the mesh, so it goes first. Both calls accept null.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// These are half sizes with a floor of 1: radius 0.3 gives 1 across, radius 0.8 gives 1.6.
glm::vec3 NavMeshDetour::SearchExtents(float agentRadius, float agentHeight) {
    const float across = std::max(2.0f * agentRadius, 1.0f);
    return {across, std::max(agentHeight, 1.0f), across};
}

// Returns 0 for non-finite input, a failed search or an empty box; `nearest` is written only when
// a polygon was found.
dtPolyRef NavMeshDetour::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* nearest) const {
    if (!query || !Finite(point) || !Finite(halfExtents)) return 0;
    dtPolyRef ref = 0;
    glm::vec3 found = point;
    if (dtStatusFailed(query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, Ptr(found)))) return 0;
    if (ref && nearest) *nearest = found;
    return ref;
}

}  // namespace detail

std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                               std::string* failure, std::vector<std::string>* warnings) {
    std::string reason;
    std::unique_ptr<detail::NavMeshDetour> detour = detail::BakeNavMesh(geometry, settings, reason, warnings);
    if (!detour) {
        if (failure) *failure = reason;
        return nullptr;
    }
    detail::CollectDebugGeometry(*detour);
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(detour)));
}

NavMeshData::NavMeshData(std::unique_ptr<detail::NavMeshDetour> detour) : detour_(std::move(detour)) {}

// Defined here because NavMeshDetour is an incomplete type in the header.
NavMeshData::~NavMeshData() = default;

const NavBakeSettings& NavMeshData::Settings() const { return detour_->settings; }

int NavMeshData::PolygonCount() const { return detour_->polygonCount; }

const std::vector<glm::vec3>& NavMeshData::DebugTriangles() const { return detour_->debugTriangles; }

const std::vector<glm::vec3>& NavMeshData::DebugLines() const { return detour_->debugLines; }

// Matches polygons by area number and overwrites their whole flag set, so the previous state
// leaves nothing behind. Returns 0 if no polygon carries the id.
int NavMeshData::SetGateState(int id, NavGateState state) {
    unsigned short flags = detail::kWalkableFlag;
    if (state == NavGateState::Shut) flags |= detail::kShutFlag;
    if (state == NavGateState::Closed) flags |= detail::kClosedFlag;
    dtNavMesh& mesh = *detour_->mesh;
    int changed = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        // Detour's non-const getTile is private; the cast selects the public overload.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (tile->polys[p].getArea() != id) continue;
            // A polygon's index sits in the low bits of its reference, so it can be or-ed onto the
            // tile's base.
            mesh.setPolyFlags(base | static_cast<dtPolyRef>(p), flags);
            ++changed;
        }
    }
    return changed;
}

bool NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!std::isfinite(maxDistance) || maxDistance < 0.0f) return false;
    glm::vec3 nearest;
    if (!detour_->FindNearest(point, glm::vec3(maxDistance), &nearest)) return false;
    // The search box reaches into its corners; the promise is a sphere.
    const float distance = glm::distance(point, nearest);
    // With maxDistance 1, a point 0.9 away on both x and z fits the box but lies about 1.27 away,
    // and is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = {0.0f, 1.0f, 0.0f};
    hit.distance = distance;
    hit.hit = true;
    return true;
}

// The path is cleared first, so a false return leaves it empty.
bool NavMeshData::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavPath& path) const {
    path.Clear();
    const detail::NavMeshDetour& d = *detour_;
    const glm::vec3 extents = detail::NavMeshDetour::SearchExtents(d.settings.agentRadius, d.settings.agentHeight);
    glm::vec3 start, end;
    const dtPolyRef startRef = d.FindNearest(from, extents, &start);
    const dtPolyRef endRef = d.FindNearest(to, extents, &end);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[detail::kMaxPathPolygons];
    int polyCount = 0;
    if (dtStatusFailed(d.query->findPath(startRef, endRef, detail::Ptr(start), detail::Ptr(end), &d.filter, polys,
                                         &polyCount, detail::kMaxPathPolygons)) ||
        polyCount == 0)
        return false;
    // Detour succeeds even when it can't reach the goal, ending at the polygon it found closest. A
    // route cut off at kMaxPathPolygons also counts as partial.
    const bool partial = polys[polyCount - 1] != endRef;
    // Pulls the end point onto the last polygon reached, so the corners stop there.
    if (partial) d.query->closestPointOnPoly(polys[polyCount - 1], detail::Ptr(end), detail::Ptr(end), nullptr);

    // Room for both ends and a turn per polygon: 3 polygons give 5 slots.
    std::vector<glm::vec3> corners(static_cast<std::size_t>(polyCount) + 2);
    int cornerCount = 0;
    if (dtStatusFailed(d.query->findStraightPath(detail::Ptr(start), detail::Ptr(end), polys, polyCount,
                                                 detail::Ptr(corners.front()), nullptr, nullptr, &cornerCount,
                                                 static_cast<int>(corners.size()))))
        return false;
    corners.resize(static_cast<std::size_t>(cornerCount));
    path.corners = std::move(corners);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

bool NavMeshData::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    const detail::NavMeshDetour& d = *detour_;
    const glm::vec3 extents = detail::NavMeshDetour::SearchExtents(d.settings.agentRadius, d.settings.agentHeight);
    glm::vec3 start;
    const dtPolyRef startRef = d.FindNearest(from, extents, &start);
    if (!startRef || !detail::Finite(to)) {
        hit.position = from;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    glm::vec3 normal{0.0f};
    dtPolyRef visited[detail::kMaxPathPolygons];
    int visitedCount = 0;
    if (dtStatusFailed(d.query->raycast(startRef, detail::Ptr(start), detail::Ptr(to), &d.filter, &t,
                                        detail::Ptr(normal), visited, &visitedCount, detail::kMaxPathPolygons)))
        return false;
    // Detour sets t to FLT_MAX when the ray arrives unhindered. Otherwise it is the fraction
    // walked: t 0.25 on a 10 unit ray stops 2.5 units along.
    const bool blocked = t <= 1.0f;
    glm::vec3 reached = blocked ? start + (to - start) * t : to;
    // The ray runs in the ground plane; lift the end point onto the surface it stopped on.
    if (visitedCount > 0) {
        // Keeps the interpolated height if the polygon can't supply one.
        float height = reached.y;
        if (dtStatusSucceed(d.query->getPolyHeight(visited[visitedCount - 1], detail::Ptr(reached), &height)))
            reached.y = height;
    }
    hit.position = reached;
    hit.normal = blocked ? normal : glm::vec3{0.0f, 1.0f, 0.0f};
    // Measured from the snapped start, not from `from`.
    hit.distance = glm::distance(start, reached);
    hit.hit = blocked;
    return blocked;
}

}  // namespace hh
