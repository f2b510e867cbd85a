/*
 * Adds a glow to a target's renderers and keeps references to them, so that the same amount can
 * come off later.
 */
#include "platform/kits/house/Highlight.h"

#include <glm/common.hpp>

#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

void CollectRenderers(const GameObject& object, std::vector<Ref<MeshRenderer>>& out) {
    for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) out.emplace_back(renderer);
    for (const Transform* child : object.transform.Children()) CollectRenderers(child->gameObject(), out);
}

}  // namespace

void Highlight::Set(GameObject* target, const glm::vec3& glow) {
    // The usual case while the look rests on one object: no renderers are collected again.
    if (target == target_.Get() && glow == glow_) return;
    Clear();
    if (!target) return;
    target_ = target;
    glow_ = glow;
    CollectRenderers(*target, renderers_);
    for (const Ref<MeshRenderer>& renderer : renderers_) renderer->material.emission += glow_;
}

void Highlight::Clear() {
    // Renderers that are gone are skipped. The floor at zero covers a material dimmed in between:
    // 0.1 less a glow of 0.22 gives 0, not -0.12.
    for (const Ref<MeshRenderer>& renderer : renderers_)
        if (renderer) renderer->material.emission = glm::max(renderer->material.emission - glow_, glm::vec3(0.0f));
    renderers_.clear();
    target_.Reset();
    glow_ = glm::vec3(0.0f);
}

}  // namespace hh
