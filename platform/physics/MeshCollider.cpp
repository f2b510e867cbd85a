/*
 * Stores a triangle mesh and lends it out as a ColliderShape, with a revision count that rises on
 * every SetMesh.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace hh {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++revision_;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderKind::Mesh;
    // Lent, not copied: the pointers hold only while this collider lives.
    shape.vertices = &vertices_;
    shape.indices = &indices_;
    shape.meshRevision = revision_;
    return shape;
}

}  // namespace hh
