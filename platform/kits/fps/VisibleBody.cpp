#include "platform/kits/fps/VisibleBody.h"

#include "platform/core/Engine.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

void ShowRenderers(const std::vector<Ref<GameObject>>& roots, bool shown) {
    const auto visit = [shown](const auto& self, const Transform& at) -> void {
        for (MeshRenderer* renderer : at.gameObject().GetComponents<MeshRenderer>())
            if (renderer->Enabled() != shown) renderer->SetEnabled(shown);
        for (const Transform* child : at.Children()) self(self, *child);
    };
    for (const Ref<GameObject>& root : roots)
        if (root) visit(visit, root->transform);
}

}  // namespace

void VisibleBody::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void VisibleBody::LateUpdate() {
    if (!player) return;
    const Transform& body = player->transform();
    if (player->look && player->look->thirdPerson) {
        fpBodyEnabled = false;
        shadowBodyShadows = ShadowCasting::On;
        weaponShadows = ShadowCasting::On;
    }
    const glm::quat heading = EulerToQuat({0.0f, body.EulerAngles().y, 0.0f});
    const float back = fpBodyEnabled ? fpBodyBack : 0.0f;
    transform().SetPositionAndRotation(body.Position() + glm::vec3(0.0f, bodyHeight, 0.0f) -
                                           heading * glm::vec3(0.0f, 0.0f, back),
                                       heading);
    ShowParts();
}

void VisibleBody::ShowParts() {
    ShowRenderers(fpBody, fpBodyEnabled);
    ShowRenderers(shadowBody, shadowBodyShadows == ShadowCasting::On);
    ShowRenderers(weapon, weaponShadows == ShadowCasting::On);
}

}  // namespace hh
