/*
 * Takes over the vertex and index arrays, refuses indices that cannot form triangles, then
 * measures the box around the vertices.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

namespace hh {
namespace {

std::uint64_t NextMeshId() {
    // Relaxed order is enough: fetch_add alone gives each caller a different number, and no other
    // data is passed between threads through it.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(NextMeshId()) {
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument("mesh indices come in threes, got " + std::to_string(indices_.size()));
    for (std::uint32_t index : indices_)
        if (index >= vertices_.size())
            throw std::invalid_argument("mesh index " + std::to_string(index) + " past its " +
                                        std::to_string(vertices_.size()) + " vertices");
    // Without vertices the box keeps its zero default; front() on an empty vector would be
    // undefined.
    if (vertices_.empty()) return;
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

}  // namespace hh
