/*
 * Decides afresh on every late update whether the target is near and in front of the view, then
 * switches the arrow's meshes to match.
 */
#include "game/scenes/ArrowClearView.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/core/DirectionArrow.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace hh {

void ArrowClearView::LateUpdate() {
    const DirectionArrow* arrow = gameObject().GetComponent<DirectionArrow>();
    bool inFront = false;
    if (view && arrow && arrow->target) {
        const glm::vec3 offset = arrow->target->Position() - view->Position();
        const float distance = glm::length(offset);
        // Below 1e-4 the offset has no usable direction, so it counts as in front before the
        // division; otherwise the dot product must reach cos 25° ≈ 0.906 by default.
        inFront = distance <= nearDistance &&
                  (distance < 1e-4f || glm::dot(offset / distance, view->Forward()) >= std::cos(glm::radians(coneDegrees)));
    }
    // The arrow's shape may be its own mesh or its parts' (one level down).
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) mesh->SetEnabled(!inFront);
    for (const Transform* part : transform().Children())
        if (auto* mesh = part->gameObject().GetComponent<MeshRenderer>()) mesh->SetEnabled(!inFront);
}

}  // namespace hh
