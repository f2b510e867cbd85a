/*
 * Runs the panels' button scale tweens. The opening chain keeps its list in shared ownership and
 * hands an index from one finished tween to the next, while Collapse and CloseAll loop over the
 * list directly; empty references are skipped throughout.
 */
#include "game/core/PanelButtons.h"

#include <memory>

#include "platform/tween/Tweens.h"

namespace hh::PanelButtons {
namespace {

void PopInFrom(const std::shared_ptr<std::vector<Ref<GameObject>>>& buttons, std::size_t index) {
    while (index < buttons->size() && !(*buttons)[index]) ++index;
    if (index >= buttons->size()) return;
    // The callback shares the list, which so outlives PopInChain. With {A, empty, C}, finishing A
    // asks for index 1 and the loop above moves on to 2.
    ScaleTo((*buttons)[index]->transform, 1.0f, kPopInSeconds)
        .SetEase(Ease::OutBounce)
        .SetUnscaledTime()
        .OnComplete([buttons, index] { PopInFrom(buttons, index + 1); });
}

}  // namespace

void PopInChain(std::vector<Ref<GameObject>> buttons) {
    PopInFrom(std::make_shared<std::vector<Ref<GameObject>>>(std::move(buttons)), 0);
}

void Collapse(const std::vector<Ref<GameObject>>& buttons) {
    for (const Ref<GameObject>& button : buttons)
        if (button) {
            Tweens::Kill(button->transform);
            button->transform.SetLocalScale(glm::vec3(0.0f));
        }
}

void CloseAll(const std::vector<Ref<GameObject>>& buttons) {
    for (const Ref<GameObject>& button : buttons)
        if (button) ScaleTo(button->transform, 0.0f, kCloseSeconds).SetEase(Ease::OutBounce).SetUnscaledTime();
}

}  // namespace hh::PanelButtons
