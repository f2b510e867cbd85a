/*
 * Turns a level's triangles and gate volumes into a ready-to-query Detour navmesh, in one pass and
 * as one tile. Settings are checked and broken triangles dropped first, so that the grid is sized
 * from sound data before anything large is allocated. Each Recast stage then reads the result of
 * the one before: voxels, compact voxels, regions, outlines, polygons, detail heights. The last
 * step copies polygons and heights into Detour's own format, after which the Recast structures are
 * freed. A failing stage ends the bake with a null result and a reason, to which the bake's
 * context adds the first error Recast logged.
 */
#include "platform/nav/detail/RecastBake.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/common.hpp>

#include "platform/core/Log.h"
#include "platform/nav/detail/NavMeshDetour.h"

namespace hh::detail {
namespace {

// BakeNavMesh hands Recast the address of the first vertex as one long float array; padding inside
// vec3 would shift every vertex after it.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// A bake over more cells than this is a mistake in the scene (a kilometre-wide ground plane, a
// stray vertex far away), not a house: refuse it rather than allocate gigabytes.
constexpr long long kMaxCells = 4096LL * 4096LL;

// Recast reports through its context; keep the first error for the caller, pass warnings on.
class BakeContext : public rcContext {
public:
    explicit BakeContext(std::vector<std::string>* warnings) : rcContext(true), warnings_(warnings) {
        enableTimer(false);
    }
    std::string firstError;

    void Warn(const std::string& text) {
        if (warnings_)
            warnings_->push_back("NavMesh bake: " + text);
        else
            Log::Warning("NavMesh bake: " + text);
    }

protected:
    // Recast calls this for each message. Progress messages match neither branch and are dropped;
    // errors are held back until a stage fails and its reason is put together.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string text(message, static_cast<std::size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR) {
            if (firstError.empty()) firstError = text;
        } else if (category == RC_LOG_WARNING) {
            Warn(text);
        }
    }

private:
    std::vector<std::string>* warnings_;
};

// The free function is a template argument, so the deleter holds no state, and each early return
// in the bake releases whatever has been built so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

// An empty result means the settings can be used. The explicit finite checks matter for NaN, which
// compares false with everything and would pass a plain "less than 0" test.
std::string CheckSettings(const NavBakeSettings& s) {
    if (!Positive(s.cellSize) || !Positive(s.cellHeight)) return "cell size and height must be positive";
    if (!Positive(s.agentHeight)) return "agent height must be positive";
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f) return "agent radius must be 0 or more";
    if (!std::isfinite(s.maxClimb) || s.maxClimb < 0.0f) return "max climb must be 0 or more";
    if (!std::isfinite(s.maxSlopeDegrees) || s.maxSlopeDegrees < 0.0f || s.maxSlopeDegrees >= 90.0f)
        return "max slope must be in [0, 90) degrees";
    return {};
}

// Triangles whose indices point outside the vertex list or at non-finite vertices are dropped:
// one broken collider must not cost the whole level its navmesh.
std::vector<int> UsableTriangles(const NavGeometry& geometry, int& dropped) {
    std::vector<int> triangles;
    triangles.reserve(geometry.indices.size());
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    dropped = 0;
    // One or two indices left over at the end form no triangle; they are ignored and not counted
    // as dropped.
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        bool usable = true;
        for (std::size_t k = 0; k < 3; ++k) {
            const int index = geometry.indices[i + k];
            // The range tests come first, so the vertex is read only once its index is known to
            // lie inside the list.
            usable = usable && index >= 0 && index < vertexCount && Finite(geometry.vertices[static_cast<std::size_t>(index)]);
        }
        if (!usable) {
            ++dropped;
            continue;
        }
        triangles.insert(triangles.end(), geometry.indices.begin() + static_cast<std::ptrdiff_t>(i),
                         geometry.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    return triangles;
}

// Needs at least one triangle. Only vertices that a kept triangle uses count, so an unused or
// non-finite vertex in the list cannot stretch the grid.
void Bounds(const NavGeometry& geometry, const std::vector<int>& triangles, float* bmin, float* bmax) {
    const glm::vec3& first = geometry.vertices[static_cast<std::size_t>(triangles.front())];
    glm::vec3 lo = first, hi = first;
    for (int index : triangles) {
        const glm::vec3& v = geometry.vertices[static_cast<std::size_t>(index)];
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    rcVcopy(bmin, Ptr(lo));
    rcVcopy(bmax, Ptr(hi));
}

// Recast rounds every surface up to the next cell boundary above the grid's base. Floors sit at
// round heights (0, 3.0, a 0.3 step), so a base just above a whole number of cells keeps them
// where they are instead of a cell higher by float noise.
float AlignedBase(float lowest, float cellHeight) {
    // With a lowest point of 0 and cells 0.1 high the base is -0.099. A floor at 0 then lies 0.99
    // cells up and rounds to 1, which is a height of 0.001. From a base of exactly -0.1, noise
    // could make it 1.0001 cells, which rounds to 2 and lifts the floor to 0.1.
    return (std::floor(lowest / cellHeight) - 1.0f) * cellHeight + 0.01f * cellHeight;
}

// Converts world units to the whole cells Recast counts in. Bounds and grid size stay zero here;
// BakeNavMesh fills them in from the geometry.
rcConfig MakeConfig(const NavBakeSettings& s) {
    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlopeDegrees;
    // Headroom rounds up and climb rounds down, so that rounding never promises more than the
    // agent can do: with cells 0.2 high, a height of 1.75 needs 9 cells and a climb of 0.5 allows
    // 2.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    // Whole cells of clearance, rounded up, but not for float noise: 0.5 / 0.1 must give 5, not 6,
    // or every doorway narrows by two cells.
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
    // Zero, which a negative setting also becomes, means that long outline edges are not split.
    config.maxEdgeLen = static_cast<int>(std::max(0.0f, s.maxEdgeLength) / s.cellSize);
    config.maxSimplificationError = std::max(0.0f, s.maxEdgeError);
    const float cellArea = s.cellSize * s.cellSize;
    // Areas are given in square world units and counted in cells: with 0.25 cells, an area of 2
    // becomes 2 / 0.0625 = 32 cells.
    config.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / cellArea);
    config.mergeRegionArea = static_cast<int>(std::max(0.0f, s.mergeRegionArea) / cellArea);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Detail heights sampled every six cells follow stairs and ramps closely enough for feet.
    config.detailSampleDist = s.cellSize * 6.0f;
    config.detailSampleMaxError = s.cellHeight;
    return config;
}

// Writes the flags into `polys`, then has Detour pack everything into a block of its own, so both
// Recast meshes may be freed afterwards. `failure` is set only when the result is null.
std::unique_ptr<NavMeshDetour> LoadIntoDetour(rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                                              const NavBakeSettings& settings, std::string& failure) {
    // Recast leaves the flags to us; every polygon it made is walkable ground, gates included.
    for (int i = 0; i < polys.npolys; ++i) polys.flags[i] = polys.areas[i] != RC_NULL_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts of the same names in rcConfig, so
    // they come straight from the settings.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    // The bounding volume tree lets box searches, such as finding the nearest polygon, skip most
    // of the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        failure = "the polygons do not fit a Detour tile (" + std::to_string(polys.nverts) + " vertices)";
        return nullptr;
    }
    auto detour = std::make_unique<NavMeshDetour>();
    detour->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA passes the block to the mesh, which frees it along with the tile; from
    // here on it must not be freed separately.
    if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh only owns the data once init succeeded
        failure = "Detour could not load the baked tile";
        return nullptr;
    }
    detour->query = dtAllocNavMeshQuery();
    // The node count limits how far one search can spread; a path search that runs out of nodes
    // ends with a partial route.
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh, 2048))) {
        failure = "Detour could not create a query";
        return nullptr;
    }
    detour->settings = settings;
    detour->polygonCount = polys.npolys;
    return detour;
}

}  // namespace

std::unique_ptr<NavMeshDetour> BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings,
                                           std::string& failure, std::vector<std::string>* warnings) {
    // This also clears any text the caller left in `failure`, so it is empty after a successful
    // bake.
    failure = CheckSettings(settings);
    if (!failure.empty()) return nullptr;

    BakeContext context(warnings);
    int dropped = 0;
    const std::vector<int> triangles = UsableTriangles(geometry, dropped);
    if (dropped > 0) context.Warn("dropped " + std::to_string(dropped) + " broken triangles");
    if (triangles.empty()) {
        failure = "no walkable surface (no geometry)";
        return nullptr;
    }
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // A kept triangle proves that the list has a vertex. The whole list is passed, since the
    // indices refer to it, broken vertices included; no kept triangle points at those.
    const float* vertices = Ptr(geometry.vertices.front());
    const int vertexCount = static_cast<int>(geometry.vertices.size());

    rcConfig config = MakeConfig(settings);
    Bounds(geometry, triangles, config.bmin, config.bmax);
    // Must come before the heightfield is created, because cell heights are counted from this
    // base.
    config.bmin[1] = AlignedBase(config.bmin[1], config.ch);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Widened before multiplying: 50000 x 50000 cells would overflow an int and could slip under
    // the limit.
    if (static_cast<long long>(config.width) * config.height > kMaxCells) {
        failure = "the geometry spans " + std::to_string(config.width) + " x " + std::to_string(config.height) +
                  " cells; raise the cell size or remove far-away colliders";
        return nullptr;
    }

    auto fail = [&](const char* step) {
        failure = std::string(step) + (context.firstError.empty() ? "" : ": " + context.firstError);
        return nullptr;
    };

    HeightfieldPtr solid(rcAllocHeightfield());
    // Geometry narrower than half a cell, such as a lone upright wall, rounds to a width of 0, so
    // each side gets at least one cell.
    if (!solid || !rcCreateHeightfield(&context, *solid, std::max(config.width, 1), std::max(config.height, 1),
                                       config.bmin, config.bmax, config.cs, config.ch))
        return fail("out of memory for the voxel grid");
    // Marking changes only triangles gentle enough to walk on. Steeper ones keep the null area but
    // are still voxelised, so walls block the ground they stand on.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles.data(), areas.data(), triangleCount,
                              *solid, config.walkableClimb))
        return fail("voxelising the triangles failed");

    // Steps up to the climb height stay walkable; ledges and spans without headroom do not.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    // The filter before this one can make spans walkable, while this and the next only take that
    // away; run earlier, their work could be undone.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return fail("compacting the voxels failed");
    // Later stages read only the compact form, so the voxel grid is released now to keep peak
    // memory down.
    solid.reset();
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return fail("eroding the walkable area failed");
    // Each gate's floor becomes an area of its own, so its polygons end at its edges and can be
    // closed without closing the rooms on either side.
    for (const NavGateVolume& gate : geometry.gates) {
        // Area 0 means not walkable and RC_WALKABLE_AREA is ordinary floor, so a gate id must lie
        // strictly between them. A gate with another id is skipped and its floor stays ordinary
        // ground.
        if (gate.id < 1 || gate.id >= RC_WALKABLE_AREA) continue;
        float corners[12];
        for (int i = 0; i < 4; ++i) {
            // Gate corners are flat points whose second coordinate is the world's z.
            corners[i * 3 + 0] = gate.corners[static_cast<std::size_t>(i)].x;
            corners[i * 3 + 1] = gate.minY;
            corners[i * 3 + 2] = gate.corners[static_cast<std::size_t>(i)].y;
        }
        // Cells already eroded or blocked keep their null area, so a gate cannot win back the
        // clearance along its walls; this is why erosion runs first. Where two gates overlap, the
        // later one takes the cells.
        rcMarkConvexPolyArea(&context, corners, 4, gate.minY, gate.maxY, static_cast<unsigned char>(gate.id), *compact);
    }
    // Watershed regions give the fewest, most even polygons for rooms and corridors.
    if (!rcBuildDistanceField(&context, *compact)) return fail("the distance field failed");
    // Relies on the distance field just built. The border is 0 because a single tile has no
    // neighbours to join up with.
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("building regions failed");

    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return fail("tracing the region outlines failed");
    // Recast counts an empty result as success, so a level where filtering and erosion left
    // nothing has to be caught here.
    if (contours->nconts == 0) {
        failure = "no walkable surface";
        return nullptr;
    }
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys))
        return fail("building polygons failed");
    if (polys->npolys == 0) {
        failure = "no walkable surface";
        return nullptr;
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact voxels, which therefore have to live until this point.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
        return fail("building detail heights failed");
    return LoadIntoDetour(*polys, *detail, settings, failure);
}

}  // namespace hh::detail
