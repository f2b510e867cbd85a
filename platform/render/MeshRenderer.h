#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hh {

// Draws a mesh with a material at its object's transform, while it is enabled and its object is
// active. Either may be swapped at any time; a renderer without a mesh draws nothing.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr withMesh, Material withMaterial);
    ~MeshRenderer() override;

    MeshPtr mesh;
    Material material;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object, in the order they were switched on.
    static const std::vector<MeshRenderer*>& AllEnabled();
};

}  // namespace hh
