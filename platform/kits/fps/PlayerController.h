#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Transform.h"

namespace hh {

// The player character's controller: health, and the use action. Using an object tagged "Usable"
// under the crosshair raises onUsableUsed with it, so the game can count it as grabbed.
//
// This is the first piece of the first-person kit; movement lives in PlayerMovement.
class PlayerController : public Component {
public:
    static constexpr const char* kUsableTag = "Usable";

    // Where the crosshair looks from; the object's own transform when unset.
    Ref<Transform> view;
    float useDistance = 2.5f;
    float health = 100.0f;
    EventHook<GameObject&> onUsableUsed;
    EventHook<> onDied;

    void Update() override;

    // The use action: a ray along the view's forward axis, up to useDistance, solid colliders only.
    void Use();
    void ApplyDamage(float amount);
    bool IsDead() const { return health <= 0.0f; }
};

}  // namespace hh
