/*
 * Places the visible body at the player and switches its renderers to match the camera mode.
 * LateUpdate first settles the flags, then the position, then calls ShowParts, and that order
 * matters because both later steps read the flags. Each of the three object lists has a cache of
 * renderers, rebuilt only when something it depends on has changed.
 */
#include "platform/kits/fps/VisibleBody.h"

#include "platform/core/Engine.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

// Compares by address and order, so a swapped, replaced or reordered root counts as a change.
bool SameRoots(const std::vector<const GameObject*>& seen, const std::vector<Ref<GameObject>>& roots) {
    if (seen.size() != roots.size()) return false;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].Get() != seen[i]) return false;
    return true;
}

template <class Parts>
void ShowRenderers(Parts& parts, const std::vector<Ref<GameObject>>& roots, bool listAgain, bool shown) {
    if (listAgain || !SameRoots(parts.roots, roots)) {
        parts.roots.clear();
        parts.renderers.clear();
        // The lambda takes itself as an argument because it has no name to recurse with.
        const auto visit = [&parts](const auto& self, const Transform& at) -> void {
            for (MeshRenderer* renderer : at.gameObject().GetComponents<MeshRenderer>())
                parts.renderers.push_back(renderer);
            for (const Transform* child : at.Children()) self(self, *child);
        };
        for (const Ref<GameObject>& root : roots) {
            // Empty entries are recorded too; skipping them would leave the sizes unequal and
            // force a rebuild on every call.
            parts.roots.push_back(root.Get());
            if (root) visit(visit, root->transform);
        }
    }
    // These are raw pointers, so a stale list has to be rebuilt before this loop touches them.
    for (MeshRenderer* renderer : parts.renderers)
        if (renderer->Enabled() != shown) renderer->SetEnabled(shown);
}

}  // namespace

void VisibleBody::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void VisibleBody::LateUpdate() {
    if (!player) return;
    const Transform& body = player->transform();
    // Only third person writes the flags; in first person they keep the values they hold.
    if (player->look && player->look->thirdPerson) {
        fpBodyEnabled = false;
        shadowBodyShadows = ShadowCasting::On;
        weaponShadows = ShadowCasting::On;
    }
    // Only the yaw is taken, so the body stays upright when the player's transform pitches or
    // rolls.
    const glm::quat heading = EulerToQuat({0.0f, body.EulerAngles().y, 0.0f});
    // With yaw 0, a back of 0.3 moves the body from z 5 to z 4.7; once the first-person body is
    // off it stands exactly at the player.
    const float back = fpBodyEnabled ? fpBodyBack : 0.0f;
    transform().SetPositionAndRotation(body.Position() + glm::vec3(0.0f, bodyHeight, 0.0f) -
                                           heading * glm::vec3(0.0f, 0.0f, back),
                                       heading);
    ShowParts();
}

void VisibleBody::ShowParts() {
    // Whatever a list holds below it changes only with a parent or a component somewhere.
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    const std::uint64_t components = gameObject().engine().ComponentsVersion();
    // Worked out once, before the seen versions are overwritten, because all three lists need the
    // same answer.
    const bool listAgain = hierarchy != seenHierarchy_ || components != seenComponents_;
    seenHierarchy_ = hierarchy;
    seenComponents_ = components;
    ShowRenderers(fpParts_, fpBody, listAgain, fpBodyEnabled);
    ShowRenderers(shadowParts_, shadowBody, listAgain, shadowBodyShadows == ShadowCasting::On);
    ShowRenderers(weaponParts_, weapon, listAgain, weaponShadows == ShadowCasting::On);
}

}  // namespace hh
