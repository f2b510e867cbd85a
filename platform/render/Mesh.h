#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hh {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// An axis-aligned box in the mesh's own space.
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

// Triangles in the mesh's own space, as plain data: the renderer uploads a mesh to the GPU the
// first time it draws it and shares that upload between every renderer holding the same mesh.
//
// Winding: seen from outside, the corners of a triangle run so that cross(b - a, c - a) points out
// of the surface, along the vertex normals. Texture coordinates have v = 0 at the bottom of the
// image.
//
// The procedural shapes are centred on the origin and cached by their parameters, so a hundred
// boxes of one size share one mesh.
class Mesh {
public:
    // Throws std::invalid_argument when the indices are not whole triangles or point past the
    // vertices.
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    // Six faces, each with its own corners so that edges stay sharp; UVs 0–1 per face.
    static std::shared_ptr<const Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    // Flat, in the XZ plane, facing +Y; one quad, UVs 0–1 over the whole plane.
    static std::shared_ptr<const Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f));
    // Along Y, capped at both ends. At least 3 segments.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Rings run pole to pole (at least 2), segments around Y (at least 3).
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int rings = 16, int segments = 24);
    // Along Y; `height` is the whole length, caps included, and is never less than 2 × radius.
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                               int capRings = 8);
    // A ramp: flat bottom, upright back at +Z, and a slope rising from the front-bottom edge (−Z)
    // to the back-top edge, so walking forward climbs it.
    static std::shared_ptr<const Mesh> Wedge(const glm::vec3& size = glm::vec3(1.0f));

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    const MeshBounds& Bounds() const { return bounds_; }
    // Distinct for every mesh of the process, so GPU caches never mistake a new mesh for a freed one.
    std::uint64_t Id() const { return id_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    MeshBounds bounds_;
    std::uint64_t id_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace hh
