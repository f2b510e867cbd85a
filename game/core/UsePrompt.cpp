/*
 * Works out afresh each frame what the centre of the view offers and writes it to the UI. Update
 * clears both strings, lets Show fill them on one path at most, then treats a non-empty prompt as
 * the ready state. That state tints and enlarges the crosshair, while the same strings go to the
 * label, its shadow and the touch button.
 */
#include "game/core/UsePrompt.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Screen.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/SelfIgnoringCasts.h"
#include "platform/kits/house/Carriable.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh {

std::string UsePrompt::DisplayName(std::string_view objectName) {
    // "L<digits> " in front is the level's own mark, not part of the thing's name.
    if (objectName.size() > 2 && objectName[0] == 'L' && std::isdigit(static_cast<unsigned char>(objectName[1]))) {
        // Skips all the digits, then needs a space: "L1 Car Keys" stops at index 2 and drops three
        // characters, leaving "Car Keys", while "L12" or "L2x" is kept whole.
        std::size_t at = 1;
        while (at < objectName.size() && std::isdigit(static_cast<unsigned char>(objectName[at]))) ++at;
        if (at < objectName.size() && objectName[at] == ' ') objectName.remove_prefix(at + 1);
    }
    return std::string(objectName);
}

void UsePrompt::Show(std::string action, std::string_view objectName) {
    action_ = std::move(action);
    prompt_ = action_ + " \u2014 " + DisplayName(objectName);
}

void UsePrompt::Place(Text* words, std::optional<glm::vec2>& base, float scale) {
    RectTransform* rect = words ? words->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The position is captured once, on the first call. Scaling starts from it each time; scaling
    // the current position would compound frame after frame.
    if (!base) base = rect->anchoredPosition;
    rect->anchoredPosition = *base * scale;
    rect->transform().SetLocalScale(glm::vec3(scale));
}

void UsePrompt::Update() {
    // Cleared before any test, so a dead, disabled or absent player leaves both empty and the
    // prompt disappears.
    prompt_.clear();
    action_.clear();
    const PlayerController* controller = player.Get();
    if (controller && controller->IsActiveAndEnabled() && !controller->IsDead()) {
        const CarryInteraction* carry = hands.Get();
        // Carrying is tested first: with something in the hands, nothing in view is offered.
        if (carry && carry->Carried()) {
            Show("DROP", carry->Carried()->name);
        } else {
            const Transform& from = controller->view ? *controller->view : controller->transform();
            RaycastHit hit;
            // A hit tagged usable wins over whatever the hands look at; an untagged hit or a miss
            // falls through to LookedAt.
            if (RaycastPast(controller->transform(), from.Position(), from.Forward(), hit, controller->useDistance) &&
                hit.gameObject().CompareTag(PlayerController::kUsableTag)) {
                Show("USE", hit.gameObject().name);
            } else if (GameObject* looked = carry && carry->IsActiveAndEnabled() ? carry->LookedAt() : nullptr) {
                // The object looked at may be a child of the prop, so the name comes from the
                // Carriable's own object.
                const Carriable* prop = looked->GetComponentInParent<Carriable>();
                Show(prop ? "PICK UP" : "USE", prop ? prop->gameObject().name : looked->name);
            }
        }
    }

    const bool ready = !prompt_.empty();
    // The canvas fits its width on a tall screen, which would leave the cross and the words a
    // third of their size: they keep to the screen's short side instead.
    const glm::vec2 screen = Screen::Size();
    // On a 1080 by 1920 screen fitted is 0.5625 and keep is 1 / 0.5625, about 1.78; at 1920 by
    // 1080 both are 1. A zero-sized screen takes the fallback of 1 rather than dividing by zero.
    const float fitted = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
    const float keep = fitted > 0.0f ? std::max(1.0f, std::min(screen.x, screen.y) / 1080.0f / fitted) : 1.0f;
    // The words never under 14 sp at the screen's density, however small the phone.
    const float legible = fitted > 0.0f && label ? kWordsSp * Screen::Dpi() / Screen::kBaseDpi /
                                                       (fitted * static_cast<float>(std::max(label->fontSize, 1)))
                                                 : 1.0f;
    // The larger factor meets both limits. The shadow shares it, though it is worked out from the
    // label's font size, so the two stay aligned.
    const float words = std::max(keep, legible);
    if (crosshair) {
        for (Transform* part : crosshair->transform.Children())
            if (part->gameObject().name == kCrossPartName)
                if (Image* image = part->gameObject().GetComponent<Image>())
                    image->color = ready ? kReadyColour : kIdleColour;
        crosshair->transform.SetLocalScale(glm::vec3(keep * (ready ? 1.25f : 1.0f)));
    }
    Place(label.Get(), labelBase_, words);
    Place(shadow.Get(), shadowBase_, words);
    if (label) label->text = prompt_;
    if (shadow) shadow->text = prompt_;
    if (Text* button = useButtonLabel.Get()) {
        // The button's own text is saved before the first overwrite; later it may hold an action,
        // which must not become the default.
        if (!buttonDefaultKept_) {
            buttonDefault_ = button->text;
            buttonDefaultKept_ = true;
        }
        button->text = ready ? action_ : buttonDefault_;
    }
}

}  // namespace hh
