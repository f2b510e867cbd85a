/*
 * Places a collider's local description in the world as a WorldShape, and turns that into
 * triangles or outline lines. PlaceShape comes first: it checks the numbers, applies the transform
 * and returns an empty string, or else the reason it failed. For a mesh it leaves the vertex and
 * index values to CheckMesh; AppendTriangles and AppendOutline do not check them again, so a mesh
 * has to pass both beforehand. SameGeometry and SamePose compare two placed shapes by form and by
 * placement. The append functions add to the caller's vectors and keep what is already there.
 */
#include "platform/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace hh::detail {
namespace {

constexpr float kSmallest = 1e-6f;  // below this a size reads as zero

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const glm::vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const glm::quat& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

// Rings from the bottom pole to the top pole of a capsule standing on +Y: three bands per
// quarter circle for the hemispheres, so a sphere comes out as an 80-triangle ball.
constexpr int kSides = 8;
constexpr int kQuarterRings = 3;

// Builds two poles joined by rings of kSides vertices, stored as bottom pole, rings upwards, top
// pole; the index arithmetic relies on that order. With a halfSegment of 0 the result is a ball: 5
// rings, 5 * 8 + 2 = 42 vertices and 8 * (1 + 4 * 2 + 1) = 80 triangles.
void AppendCapsuleTriangles(const glm::vec3& center, const glm::quat& frame, float radius, float halfSegment,
                            std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    struct Ring {
        float y;
        float r;
    };
    std::vector<Ring> rings;
    // Lower half: k = 1, 2, 3 gives latitudes of -60, -30 and 0 degrees. k = 0 would be the pole,
    // a single vertex that is pushed separately.
    for (int k = 1; k <= kQuarterRings; ++k) {
        const float lat = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(k) / kQuarterRings;
        rings.push_back({radius * std::sin(lat) - halfSegment, radius * std::cos(lat)});
    }
    // The upper half adds its own equator only when a cylinder separates the halves. On a ball
    // that ring would coincide with the lower equator and make a band of triangles without area.
    // The remaining latitudes are 30 and 60 degrees.
    for (int k = halfSegment > kSmallest ? 0 : 1; k < kQuarterRings; ++k) {
        const float lat = glm::half_pi<float>() * static_cast<float>(k) / kQuarterRings;
        rings.push_back({radius * std::sin(lat) + halfSegment, radius * std::cos(lat)});
    }
    const auto at = [&](const glm::vec3& local) { return center + frame * local; };
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(at({0.0f, -radius - halfSegment, 0.0f}));
    for (const Ring& ring : rings) {
        for (int s = 0; s < kSides; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSides;
            vertices.push_back(at({ring.r * std::cos(a), ring.y, ring.r * std::sin(a)}));
        }
    }
    vertices.push_back(at({0.0f, radius + halfSegment, 0.0f}));
    const int ringCount = static_cast<int>(rings.size());
    const int top = base + 1 + ringCount * kSides;
    // The modulo closes the ring: the neighbour of side 7 is side 8, which wraps to 0.
    const auto ringVertex = [&](int ring, int side) { return base + 1 + ring * kSides + (side % kSides); };
    // Angles grow from +X towards +Z, so seen from outside a ring runs clockwise: the winding
    // below is chosen to come out counter-clockwise from outside.
    for (int s = 0; s < kSides; ++s) {
        indices.insert(indices.end(), {base, ringVertex(0, s), ringVertex(0, s + 1)});
        for (int r = 0; r + 1 < ringCount; ++r) {
            indices.insert(indices.end(), {ringVertex(r, s), ringVertex(r + 1, s), ringVertex(r + 1, s + 1)});
            indices.insert(indices.end(), {ringVertex(r, s), ringVertex(r + 1, s + 1), ringVertex(r, s + 1)});
        }
        // The two ring corners are swapped compared with the bottom fan, because this cap faces
        // the other way.
        indices.insert(indices.end(), {top, ringVertex(ringCount - 1, s + 1), ringVertex(ringCount - 1, s)});
    }
}

// Draws an arc as `segments` chords. `u` and `v` are perpendicular unit vectors spanning the
// circle's plane: angle 0 points along `u`, a quarter turn along `v`.
void AppendCircle(const glm::vec3& center, const glm::vec3& u, const glm::vec3& v, float radius, float fromAngle,
                  float toAngle, int segments, const glm::vec3& colour, std::vector<DebugLine>& lines) {
    glm::vec3 previous = center + radius * (std::cos(fromAngle) * u + std::sin(fromAngle) * v);
    for (int i = 1; i <= segments; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 next = center + radius * (std::cos(a) * u + std::sin(a) * v);
        lines.push_back({previous, next, colour});
        previous = next;
    }
}

}  // namespace

// A failure can leave `out` partly filled, so read it only when the returned string is empty.
std::string PlaceShape(const Collider& collider, WorldShape& out) {
    const ColliderShape shape = collider.Shape();
    const Transform& transform = collider.transform();
    out = WorldShape{};
    out.kind = shape.kind;

    glm::vec3 scale{1.0f};
    // An upright shape ignores the object's rotation and scale: `scale` stays 1, the rotation
    // keeps its default and the centre offset is added as it is.
    if (shape.upright) {
        out.center = transform.Position() + shape.center;
    } else {
        // Sizes have no sign, so the absolute scale is used from here on; the mesh case fetches
        // the signed one again.
        scale = glm::abs(transform.LossyScale());
        out.rotation = transform.Rotation();
        out.center = shape.kind == ColliderKind::Mesh ? transform.Position()
                                                      : transform.TransformPoint(shape.center);
    }
    if (!Finite(out.center) || !Finite(out.rotation) || !Finite(scale)) return "its position is not a number";

    switch (shape.kind) {
        case ColliderKind::Box:
            if (!Finite(shape.size)) return "its size is not a number";
            // Size (2, 1, 1) under scale (1, -3, 1) gives half extents (1, 1.5, 0.5). One flat
            // axis is enough to refuse the box.
            out.halfExtents = glm::abs(shape.size * scale) * 0.5f;
            if (std::min({out.halfExtents.x, out.halfExtents.y, out.halfExtents.z}) < kSmallest)
                return "its size is zero";
            return {};
        case ColliderKind::Sphere:
            if (!Finite(shape.radius)) return "its radius is not a number";
            // The largest axis decides, so the ball stays round: radius 0.5 under scale (1, 2, 3)
            // becomes 1.5.
            out.radius = std::abs(shape.radius) * MaxComponent(scale);
            if (out.radius < kSmallest) return "its radius is zero";
            return {};
        case ColliderKind::Capsule: {
            if (shape.direction < 0 || shape.direction > 2) return "its direction must be 0, 1 or 2";
            if (!Finite(shape.radius) || !Finite(shape.height)) return "its radius or height is not a number";
            out.axis = shape.direction;
            // The scale along the capsule's axis stretches its height, and the larger of the other
            // two its radius. The modulo finds those two: for axis 2 they are 0 and 1.
            const float along = scale[out.axis];
            const float across = std::max(scale[(out.axis + 1) % 3], scale[(out.axis + 2) % 3]);
            out.radius = std::abs(shape.radius) * across;
            if (out.radius < kSmallest) return "its radius is zero";
            // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 =
            // 0.5. A height below the diameter would go negative, so it is clamped to 0 and the
            // capsule becomes a ball.
            out.halfSegment = std::max(0.0f, std::abs(shape.height) * along * 0.5f - out.radius);
            return {};
        }
        case ColliderKind::Mesh:
            if (!shape.vertices || !shape.indices || shape.indices->size() < 3 || shape.vertices->empty())
                return "its mesh has no triangles";
            // This tests the absolute scale, so a mirroring scale passes while one that flattens
            // the mesh is refused.
            if (std::min({scale.x, scale.y, scale.z}) < kSmallest) return "its scale is zero";
            out.scale = transform.LossyScale();  // signed: a mirrored mesh stays mirrored
            out.vertices = shape.vertices;
            out.indices = shape.indices;
            out.meshRevision = shape.meshRevision;
            return {};
    }
    // Reached only when `kind` holds none of the values handled above.
    return "its shape is unknown";
}

// Reads the whole mesh, so its cost grows with the mesh's size. The order matters: a triangle's
// indices are checked for range before they are used to fetch its corners.
std::string CheckMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() < 3 || vertices.empty()) return "its mesh has no triangles";
    if (indices.size() % 3 != 0) return "its mesh has " + std::to_string(indices.size()) + " indices, not a multiple of 3";
    for (const glm::vec3& v : vertices)
        if (!Finite(v)) return "its mesh has a vertex that is not a number";
    const int count = static_cast<int>(vertices.size());
    bool anyArea = false;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            if (indices[i + k] < 0 || indices[i + k] >= count)
                return "its mesh index " + std::to_string(indices[i + k]) + " is out of range";
        const glm::vec3& a = vertices[static_cast<std::size_t>(indices[i])];
        const glm::vec3& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const glm::vec3& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        // The length of the cross product is twice the triangle's area, in mesh units before
        // scaling. One triangle with an area is enough; flat ones beside it are accepted.
        if (glm::length(glm::cross(b - a, c - a)) > kSmallest) anyArea = true;
    }
    return anyArea ? std::string{} : "its mesh has no triangles with an area";
}

// Leaves out centre and rotation, so a shape that has only moved still has the same geometry.
// Floats are compared exactly, so even a tiny change of size counts. PlaceShape sets `scale` for
// meshes alone; for the other kinds it is already part of the sizes.
bool SameGeometry(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis && a.scale == b.scale && a.vertices == b.vertices &&
           a.indices == b.indices && a.meshRevision == b.meshRevision;
}

// Exact too: a quaternion and its negative describe the same rotation but compare as different.
bool SamePose(const WorldShape& a, const WorldShape& b) { return a.center == b.center && a.rotation == b.rotation; }

// Gives the rotation that lays +Y along the capsule's axis, since the builders assume a capsule
// standing on +Y. The extra turn acts before the shape's own rotation: -90 degrees about Z takes
// +Y to +X, and +90 degrees about X takes +Y to +Z.
glm::quat CapsuleFrame(const WorldShape& shape) {
    switch (shape.axis) {
        case 0: return shape.rotation * glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1));
        case 2: return shape.rotation * glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
        default: return shape.rotation;
    }
}

glm::vec3 MeshPoint(const WorldShape& shape, const glm::vec3& local) {
    // The scale must come before the rotation, because it applies along the mesh's own axes.
    return shape.center + shape.rotation * (local * shape.scale);
}

void AppendTriangles(const WorldShape& shape, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    // Taken before anything is pushed and added to each new index, so many shapes can share the
    // vectors: with 8 vertices present, source index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    switch (shape.kind) {
        case ColliderKind::Box: {
            const glm::vec3 h = shape.halfExtents;
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
                vertices.push_back(shape.center + shape.rotation * corner);
            }
            // Corner i has bit 0 for +X, bit 1 for +Y, bit 2 for +Z.
            static constexpr int kFaces[12][3] = {
                {0, 4, 6}, {0, 6, 2},  // -X
                {1, 3, 7}, {1, 7, 5},  // +X
                {0, 1, 5}, {0, 5, 4},  // -Y
                {2, 6, 7}, {2, 7, 3},  // +Y
                {0, 2, 3}, {0, 3, 1},  // -Z
                {4, 5, 7}, {4, 7, 6},  // +Z
            };
            // The corners of each triangle run counter-clockwise seen from outside, matching the
            // capsule's winding.
            for (const auto& face : kFaces)
                for (int k : face) indices.push_back(base + k);
            return;
        }
        case ColliderKind::Sphere:
            AppendCapsuleTriangles(shape.center, shape.rotation, shape.radius, 0.0f, vertices, indices);
            return;
        case ColliderKind::Capsule:
            AppendCapsuleTriangles(shape.center, CapsuleFrame(shape), shape.radius, shape.halfSegment, vertices,
                                   indices);
            return;
        case ColliderKind::Mesh: {
            for (const glm::vec3& v : *shape.vertices) vertices.push_back(MeshPoint(shape, v));
            // A mirroring scale turns the triangles inside out; swapping two corners turns them back.
            const bool mirrored = shape.scale.x * shape.scale.y * shape.scale.z < 0.0f;
            const std::vector<int>& source = *shape.indices;
            // Scale (-1, 1, 1) has a negative product, so the triangle 0, 1, 2 is written as 0, 2,
            // 1. Two negative axes amount to a half turn and keep the order.
            for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
                indices.push_back(base + source[i]);
                indices.push_back(base + source[i + (mirrored ? 2 : 1)]);
                indices.push_back(base + source[i + (mirrored ? 1 : 2)]);
            }
            return;
        }
    }
}

void AppendOutline(const WorldShape& shape, const glm::vec3& colour, std::vector<DebugLine>& lines) {
    constexpr int kCircleSegments = 16;
    switch (shape.kind) {
        case ColliderKind::Box: {
            const glm::vec3 h = shape.halfExtents;
            glm::vec3 corners[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = shape.center +
                             shape.rotation * glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
            // Corners joined by an edge differ in exactly one bit. Starting only where that bit is
            // clear draws each of the 12 edges once; corner 0 leads to 1, 2 and 4.
            for (int i = 0; i < 8; ++i)
                for (int bit = 1; bit < 8; bit <<= 1)
                    if (!(i & bit)) lines.push_back({corners[i], corners[i | bit], colour});
            return;
        }
        case ColliderKind::Sphere: {
            const glm::vec3 x = shape.rotation * glm::vec3(1, 0, 0);
            const glm::vec3 y = shape.rotation * glm::vec3(0, 1, 0);
            const glm::vec3 z = shape.rotation * glm::vec3(0, 0, 1);
            // The three circles lie in the shape's own planes, so the outline turns with the
            // object.
            AppendCircle(shape.center, x, y, shape.radius, 0.0f, glm::two_pi<float>(), kCircleSegments, colour, lines);
            AppendCircle(shape.center, y, z, shape.radius, 0.0f, glm::two_pi<float>(), kCircleSegments, colour, lines);
            AppendCircle(shape.center, z, x, shape.radius, 0.0f, glm::two_pi<float>(), kCircleSegments, colour, lines);
            return;
        }
        case ColliderKind::Capsule: {
            const glm::quat frame = CapsuleFrame(shape);
            const glm::vec3 up = frame * glm::vec3(0, 1, 0);
            const glm::vec3 u = frame * glm::vec3(1, 0, 0);
            const glm::vec3 v = frame * glm::vec3(0, 0, 1);
            const glm::vec3 top = shape.center + up * shape.halfSegment;
            const glm::vec3 bottom = shape.center - up * shape.halfSegment;
            const float r = shape.radius;
            AppendCircle(top, u, v, r, 0.0f, glm::two_pi<float>(), kCircleSegments, colour, lines);
            AppendCircle(bottom, u, v, r, 0.0f, glm::two_pi<float>(), kCircleSegments, colour, lines);
            for (const glm::vec3& side : {u, -u, v, -v}) lines.push_back({bottom + side * r, top + side * r, colour});
            // Each half circle runs from one side over the tip to the opposite side. The bottom
            // pair takes -up as second axis, so it bulges downwards.
            AppendCircle(top, u, up, r, 0.0f, glm::pi<float>(), kCircleSegments / 2, colour, lines);
            AppendCircle(top, v, up, r, 0.0f, glm::pi<float>(), kCircleSegments / 2, colour, lines);
            AppendCircle(bottom, u, -up, r, 0.0f, glm::pi<float>(), kCircleSegments / 2, colour, lines);
            AppendCircle(bottom, v, -up, r, 0.0f, glm::pi<float>(), kCircleSegments / 2, colour, lines);
            return;
        }
        case ColliderKind::Mesh: {
            const std::vector<glm::vec3>& vs = *shape.vertices;
            const std::vector<int>& is = *shape.indices;
            const auto vertex = [&](int i) { return MeshPoint(shape, vs[static_cast<std::size_t>(i)]); };
            // Each triangle is drawn on its own, so an edge shared by two triangles appears twice.
            for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
                const glm::vec3 a = vertex(is[i]), b = vertex(is[i + 1]), c = vertex(is[i + 2]);
                lines.push_back({a, b, colour});
                lines.push_back({b, c, colour});
                lines.push_back({c, a, colour});
            }
            return;
        }
    }
}

}  // namespace hh::detail
