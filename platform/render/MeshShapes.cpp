// The procedural shapes of Mesh, and the cache that lets equal shapes share one mesh.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/Mesh.h"

namespace hh {
namespace {

// Collects vertices and triangles, turning each triangle so that it faces the way its vertex
// normals say: the shapes below then only need to get positions and normals right.
class MeshBuilder {
public:
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        vertices_.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }

    // Zero-area triangles (at the poles of a sphere, along an empty capsule body) are left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3& pa = vertices_[a].position;
        const glm::vec3 facing = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
        if (glm::dot(facing, facing) < 1e-14f) return;
        const glm::vec3 normals = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
        if (glm::dot(facing, normals) < 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // Corners in order bottom-left, bottom-right, top-right, top-left, as the face is seen.
    void Quad(std::uint32_t bl, std::uint32_t br, std::uint32_t tr, std::uint32_t tl) {
        Triangle(bl, br, tr);
        Triangle(bl, tr, tl);
    }

    // A flat rectangle seen from outside: `right` and `up` are half its width and height as a
    // viewer facing it sees them, so its texture reads the right way round.
    void Face(const glm::vec3& center, const glm::vec3& right, const glm::vec3& up, const glm::vec3& normal) {
        const std::uint32_t bl = Vertex(center - right - up, normal, {0, 0});
        const std::uint32_t br = Vertex(center + right - up, normal, {1, 0});
        const std::uint32_t tr = Vertex(center + right + up, normal, {1, 1});
        const std::uint32_t tl = Vertex(center - right + up, normal, {0, 1});
        Quad(bl, br, tr, tl);
    }

    std::shared_ptr<const Mesh> Build() { return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_)); }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

constexpr float kTau = glm::two_pi<float>();

// A point on a circle round Y. Angle 0 is +X and the angle grows towards +Z, which is to the right
// of a viewer looking at that point from outside, so u grows with it.
glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

enum class Shape { Box, Plane, Cylinder, Sphere, Capsule, Wedge };
using ShapeKey = std::pair<Shape, std::array<float, 5>>;

template <class MakeMesh>
std::shared_ptr<const Mesh> Cached(Shape shape, std::array<float, 5> params, MakeMesh make) {
    static std::mutex mutex;
    static std::map<ShapeKey, std::weak_ptr<const Mesh>> cache;
    const std::lock_guard lock(mutex);
    std::weak_ptr<const Mesh>& slot = cache[{shape, params}];
    if (std::shared_ptr<const Mesh> alive = slot.lock()) return alive;
    std::shared_ptr<const Mesh> mesh = make();
    slot = mesh;
    return mesh;
}

// Rows of rings between two heights of a sphere-like surface: polar angles `from`..`to` of a
// sphere of `radius` whose centre sits at `centerY`.
void Rings(MeshBuilder& builder, std::vector<std::vector<std::uint32_t>>& rows, float radius, float centerY,
           float from, float to, int bands, int segments, float totalHeight) {
    for (int j = 0; j <= bands; ++j) {
        const float polar = from + (to - from) * static_cast<float>(j) / static_cast<float>(bands);
        const float ringRadius = std::sin(polar);
        const float y = std::cos(polar);
        std::vector<std::uint32_t>& row = rows.emplace_back();
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 normal = Around(u * kTau) * ringRadius + glm::vec3(0.0f, y, 0.0f);
            const glm::vec3 position = normal * radius + glm::vec3(0.0f, centerY, 0.0f);
            const float v = totalHeight > 0.0f ? position.y / totalHeight + 0.5f : 0.5f;
            row.push_back(builder.Vertex(position, glm::normalize(normal), {u, v}));
        }
    }
}

// Joins rows listed top to bottom.
void Stitch(MeshBuilder& builder, const std::vector<std::vector<std::uint32_t>>& rows) {
    for (std::size_t j = 0; j + 1 < rows.size(); ++j) {
        const auto& upper = rows[j];
        const auto& lower = rows[j + 1];
        for (std::size_t i = 0; i + 1 < upper.size(); ++i) builder.Quad(lower[i], lower[i + 1], upper[i + 1], upper[i]);
    }
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box(const glm::vec3& size) {
    return Cached(Shape::Box, {size.x, size.y, size.z, 0, 0}, [&] {
        const glm::vec3 h = size * 0.5f;
        const glm::vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
        MeshBuilder b;
        b.Face(-z, x, y, {0, 0, -1});  // front, seen from −Z
        b.Face(z, -x, y, {0, 0, 1});
        b.Face(x, z, y, {1, 0, 0});
        b.Face(-x, -z, y, {-1, 0, 0});
        b.Face(y, x, z, {0, 1, 0});  // top, seen from above with +Z away from the viewer
        b.Face(-y, -x, z, {0, -1, 0});
        return b.Build();
    });
}

std::shared_ptr<const Mesh> Mesh::Plane(const glm::vec2& size) {
    return Cached(Shape::Plane, {size.x, size.y, 0, 0, 0}, [&] {
        MeshBuilder b;
        b.Face({0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0});
        return b.Build();
    });
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    return Cached(Shape::Cylinder, {radius, height, static_cast<float>(segments), 0, 0}, [&] {
        MeshBuilder b;
        const float top = height * 0.5f;
        std::vector<std::uint32_t> bottomRow, topRow;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 out = Around(u * kTau);
            bottomRow.push_back(b.Vertex(out * radius - glm::vec3(0, top, 0), out, {u, 0}));
            topRow.push_back(b.Vertex(out * radius + glm::vec3(0, top, 0), out, {u, 1}));
        }
        for (int i = 0; i < segments; ++i) b.Quad(bottomRow[i], bottomRow[i + 1], topRow[i + 1], topRow[i]);

        // Caps are mapped flat, as seen from outside: from above +X is right, from below −X is.
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec3 normal{0, side, 0};
            const std::uint32_t center = b.Vertex(normal * top, normal, {0.5f, 0.5f});
            std::vector<std::uint32_t> ring;
            for (int i = 0; i < segments; ++i) {
                const glm::vec3 out = Around(kTau * static_cast<float>(i) / static_cast<float>(segments));
                ring.push_back(b.Vertex(out * radius + normal * top, normal,
                                        {0.5f + side * out.x * 0.5f, 0.5f + out.z * 0.5f}));
            }
            for (int i = 0; i < segments; ++i) b.Triangle(center, ring[i], ring[(i + 1) % segments]);
        }
        return b.Build();
    });
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    return Cached(Shape::Sphere, {radius, static_cast<float>(rings), static_cast<float>(segments), 0, 0}, [&] {
        MeshBuilder b;
        std::vector<std::vector<std::uint32_t>> rows;
        Rings(b, rows, radius, 0.0f, 0.0f, glm::pi<float>(), rings, segments, 2.0f * radius);
        Stitch(b, rows);
        return b.Build();
    });
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    height = std::max(height, 2.0f * radius);
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    return Cached(Shape::Capsule,
                  {radius, height, static_cast<float>(segments), static_cast<float>(capRings), 0}, [&] {
        MeshBuilder b;
        const float body = height * 0.5f - radius;
        const float half = glm::half_pi<float>();
        std::vector<std::vector<std::uint32_t>> rows;
        Rings(b, rows, radius, body, 0.0f, half, capRings, segments, height);
        Rings(b, rows, radius, -body, half, glm::pi<float>(), capRings, segments, height);
        Stitch(b, rows);
        return b.Build();
    });
}

std::shared_ptr<const Mesh> Mesh::Wedge(const glm::vec3& size) {
    return Cached(Shape::Wedge, {size.x, size.y, size.z, 0, 0}, [&] {
        const glm::vec3 h = size * 0.5f;
        MeshBuilder b;
        b.Face({0, -h.y, 0}, {-h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
        b.Face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
        b.Face({0, 0, 0}, {h.x, 0, 0}, {0, h.y, h.z}, glm::normalize(glm::vec3(0, size.z, -size.y)));
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec3 normal{side, 0, 0};
            // Seen from its own side, the viewer's right is +Z on the +X side and −Z on the other.
            auto uv = [&](float z, float y) { return glm::vec2(0.5f + side * z / size.z, 0.5f + y / size.y); };
            const std::uint32_t frontBottom = b.Vertex({side * h.x, -h.y, -h.z}, normal, uv(-h.z, -h.y));
            const std::uint32_t backBottom = b.Vertex({side * h.x, -h.y, h.z}, normal, uv(h.z, -h.y));
            const std::uint32_t backTop = b.Vertex({side * h.x, h.y, h.z}, normal, uv(h.z, h.y));
            b.Triangle(frontBottom, backBottom, backTop);
        }
        return b.Build();
    });
}

}  // namespace hh
