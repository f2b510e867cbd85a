/*
 * Copies a mesh into GL buffers the first time it is asked for and returns the same copy
 * afterwards. Entries are keyed by mesh id and hold the mesh weakly; Purge frees those whose mesh
 * is gone, and the destructor frees the rest. Uploading and freeing both need the GL context to be
 * current.
 */
#include "platform/render/detail/GpuMeshCache.h"

#include <cstddef>

namespace hh::detail {
namespace {

GpuMesh Upload(const Mesh& mesh) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    // While bound, the vertex array records the attribute layout, the buffer each attribute reads
    // and the index buffer, so binding this one name brings them all back for drawing.
    glBindVertexArray(gpu.vertexArray);

    const auto& vertices = mesh.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));

    const auto& indices = mesh.Indices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indices.size());

    // Unbound so that a later index buffer binding does not end up in this vertex array.
    glBindVertexArray(0);
    return gpu;
}

void Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, entry] : entries_) Release(entry.gpu);
}

// The mesh must not be null. The reference stays valid while other meshes are added, as
// unordered_map does not move its elements, but not after Purge erases the entry.
const GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    auto found = entries_.find(mesh->Id());
    if (found != entries_.end()) return found->second.gpu;
    return entries_.emplace(mesh->Id(), Entry{mesh, Upload(*mesh)}).first->second.gpu;
}

void GpuMeshCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hh::detail
