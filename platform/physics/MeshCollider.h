#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace hh {

// A static triangle mesh in the object's local space: level geometry, large furniture. It never
// becomes part of a moving body: on an object with a dynamic Rigidbody it follows the transform
// kinematically (with a warning), since a hollow surface cannot be given a mass.
//
// Give the mesh before the first physics step (in the constructor or with SetMesh straight after
// AddComponent); a later SetMesh rebuilds the collider at the next step.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<int> indices);

    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    ColliderShape Shape() const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::uint64_t revision_ = 0;
};

}  // namespace hh
