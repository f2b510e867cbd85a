#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class MeshRenderer;
class PlayerController;

// How a body part meets the light: not at all, drawn and casting shadows, or casting shadows
// without being drawn (the player's own body seen from its eyes).
enum class ShadowCasting { Off, On, ShadowsOnly };

// The player's visible body, on its own object, which follows the player's position and heading.
// In first person the arms-and-legs body is drawn and the full body and the weapon only cast
// shadows; in third person (the mouse-look says so) the first-person body is hidden and the full
// body and the weapon are drawn. The camera records when it last switched modes.
//
// What each flag draws is the renderers at and below the listed objects: the first-person body is
// what only the player's eyes see (the weapon in hand below the view), the shadow body the parts
// of the full body that would stand in front of the eyes (head, chest, arms), the weapon the one
// the full body holds. Whatever the lists leave out (the legs seen looking down) is always drawn.
// The renderer draws no shadows, so a part that only casts shadows is not drawn. The renderers under
// each list are found again only when a list, the hierarchy or the components have changed.
class VisibleBody : public Component {
public:
    // The player this body belongs to; the first PlayerController in the scene when unset.
    Ref<PlayerController> player;
    float bodyHeight = 0.0f;  // the body's origin above the player's
    // How far behind the eyes the body stands in first person, so that looking down shows the legs
    // ahead of the feet rather than the tops of the thighs.
    float fpBodyBack = 0.0f;
    std::vector<Ref<GameObject>> fpBody;
    std::vector<Ref<GameObject>> shadowBody;
    std::vector<Ref<GameObject>> weapon;

    bool fpBodyEnabled = true;
    ShadowCasting shadowBodyShadows = ShadowCasting::ShadowsOnly;
    ShadowCasting weaponShadows = ShadowCasting::ShadowsOnly;
    float camModeSwitchedTime = -16.0f;

    void Start() override;
    void LateUpdate() override;

private:
    // A list's objects as last seen and the renderers at and below them.
    struct Parts {
        std::vector<const GameObject*> roots;
        std::vector<MeshRenderer*> renderers;
    };
    void ShowParts();

    Parts fpParts_, shadowParts_, weaponParts_;
    std::uint64_t seenHierarchy_ = 0;
    std::uint64_t seenComponents_ = 0;
};

}  // namespace hh
