#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/Highlight.h"
#include "platform/physics/LayerMask.h"

namespace hh {

// The player's hands in the house. Every frame it looks along the view's centre line, up to
// `reach`, at the first solid thing in the way that is not part of the player:
//  - a prop with a Carriable (on the object hit or above it) is highlighted, and the interact key
//    (E, or the "Use" button) picks it up: it is held in front of the view until the key goes
//    down again and drops it where it is;
//  - a light switch, anything that answers the message "SwitchLight", is highlighted, and the
//    interact key sends it that message.
//
// The player is the root of the view's hierarchy. A held prop keeps its place in the scene's
// hierarchy and is carried along each frame after the camera has moved; its Rigidbody turns
// kinematic and no longer collides with the player's capsule, and both come back, at rest, when it
// is dropped. One press does one thing, even when the game also hands the pressed-on prop to
// PickUp in the same frame.
class CarryInteraction : public Component {
public:
    static constexpr const char* kSwitchMessage = "SwitchLight";

    // The camera whose centre line the player looks along; this object's transform when unset.
    Ref<Transform> view;
    float reach = 2.5f;
    int layerMask = LayerMask::kEverything;
    // Where a held prop hangs, in the view's space: low and to the right, clear of the crosshair.
    glm::vec3 holdOffset{0.35f, -0.35f, 0.9f};
    // How quickly a picked-up prop settles at the hold point, per second.
    float holdSpeed = 10.0f;
    glm::vec3 highlightGlow{0.22f, 0.2f, 0.12f};

    // The prop just picked up: the game's rules about what the player carries start here.
    EventHook<GameObject&> onPickedUp;
    EventHook<GameObject&> onDropped;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Picks up the prop that `object` belongs to. False when it is no carriable or something else
    // is already held; true when that very prop is already held.
    bool PickUp(GameObject& object);
    // Lets go of the held prop, if any.
    void Drop();

    // What the centre line rests on now that the interaction can act on: a carriable prop or a
    // switch; nullptr when it rests on anything else or on nothing in reach.
    GameObject* LookedAt() const;
    GameObject* Highlighted() const { return highlight_.Target(); }
    GameObject* Carried() const { return carried_.Get(); }

private:
    const Transform& ViewTransform() const;
    void Hold(float dt);
    void IgnorePlayer(GameObject& prop, bool ignore) const;
    void Forget();
    bool ActedThisFrame() const;
    void MarkActed();

    Highlight highlight_;
    Ref<GameObject> carried_;
    glm::quat carriedTurn_{1.0f, 0.0f, 0.0f, 0.0f};  // the prop's rotation in the view's frame
    bool carriedWasKinematic_ = false;
    std::int64_t actedFrame_ = -1;
};

}  // namespace hh
