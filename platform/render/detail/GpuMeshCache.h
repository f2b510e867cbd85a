#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace hh::detail {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// The GPU copies of meshes, made on first draw and shared by every renderer of the same mesh. It
// holds meshes weakly: a mesh nobody draws with any more loses its buffers at the next Purge.
// Lives and dies with the GL context.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const MeshPtr& mesh);
    void Purge();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace hh::detail
