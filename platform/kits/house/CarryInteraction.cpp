/*
 * Runs the cycle of looking, highlighting, picking up, holding and dropping. Update casts along
 * the view and highlights what it finds or, with a prop in hand, waits for the key to drop it;
 * LateUpdate then moves the prop. PickUp and Drop mirror each other: the body's kinematic flag,
 * the ignored collisions and the prop's carried flag are changed by one and put back by the other.
 * Both stamp the frame number, which Update checks so that a single key press is not used twice.
 */
#include "platform/kits/house/CarryInteraction.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/house/Carriable.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hh {
namespace {

const Transform& RootOf(const Transform& transform) {
    const Transform* root = &transform;
    while (root->Parent()) root = root->Parent();
    return *root;
}

bool InHierarchyOf(const Transform& candidate, const Transform& root) {
    return &candidate == &root || candidate.IsChildOf(root);
}

// Climbs from the object hit towards the scene root and returns the nearest one with a component
// that answers the message, so a collider on a child still works its parent's switch.
GameObject* SwitchAt(GameObject& hit) {
    for (Transform* t = &hit.transform; t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (component->HasMethod(CarryInteraction::kSwitchMessage)) return &t->gameObject();
    return nullptr;
}

Rigidbody* BodyOf(const GameObject& prop) { return prop.GetComponent<Rigidbody>(); }

}  // namespace

const Transform& CarryInteraction::ViewTransform() const { return view ? *view : transform(); }

void CarryInteraction::Update() {
    if (Time::DeltaTime() <= 0.0f) return;  // paused: the hands hold still too
    const bool interact = Input::GetKeyDown(Key::E) || Input::GetButtonDown("Use");
    if (carried_) {
        highlight_.Clear();
        // A PickUp made by other code earlier in this frame has already used this press; without
        // the check the prop would be dropped at once.
        if (interact && !ActedThisFrame()) Drop();
        return;
    }
    GameObject* target = LookedAt();
    highlight_.Set(target, highlightGlow);
    if (!interact || !target || ActedThisFrame()) return;
    if (target->GetComponent<Carriable>()) {
        PickUp(*target);
    } else {
        MarkActed();
        target->SendMessage(kSwitchMessage);
    }
}

// After the camera has taken its place for the frame, so the prop never trails the view.
void CarryInteraction::LateUpdate() {
    if (carried_) Hold(Time::DeltaTime());
}

// Disabling with a prop in hand goes through the full Drop, so the body and its collisions are
// restored and onDropped is still raised.
void CarryInteraction::OnDisable() {
    Drop();
    highlight_.Clear();
}

GameObject* CarryInteraction::LookedAt() const {
    const Transform& from = ViewTransform();
    const Transform& player = RootOf(from);
    for (const RaycastHit& hit :
         Physics::RaycastAll(from.Position(), from.Forward(), reach, layerMask, QueryTriggers::Ignore)) {
        GameObject& object = hit.gameObject();
        if (InHierarchyOf(object.transform, player)) continue;
        // This can also be called while carrying, and the held prop must not hide what lies behind
        // it.
        if (carried_ && InHierarchyOf(object.transform, carried_->transform)) continue;
        if (Carriable* prop = object.GetComponentInParent<Carriable>()) return &prop->gameObject();
        // The first thing in the way hides whatever lies behind it.
        return SwitchAt(object);
    }
    return nullptr;
}

bool CarryInteraction::PickUp(GameObject& object) {
    Carriable* prop = object.GetComponentInParent<Carriable>();
    if (!prop) return false;
    GameObject& held = prop->gameObject();
    if (carried_) return carried_.Get() == &held;

    MarkActed();
    highlight_.Clear();
    carried_ = held;
    // The prop's turn relative to the view. Hold multiplies it back onto the view's current
    // rotation, so the prop keeps showing the side it had when it was picked up.
    carriedTurn_ = glm::inverse(ViewTransform().Rotation()) * held.transform.Rotation();
    if (Rigidbody* body = BodyOf(held)) {
        // Remembered so that Drop does not set loose a prop that was already kinematic before it
        // was picked up.
        carriedWasKinematic_ = body->isKinematic;
        body->isKinematic = true;
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    IgnorePlayer(held, true);
    prop->carried = true;
    onPickedUp.Invoke(held);
    return true;
}

void CarryInteraction::Drop() {
    GameObject* held = carried_.Get();
    if (!held) return;
    MarkActed();
    if (Rigidbody* body = BodyOf(*held)) {
        body->isKinematic = carriedWasKinematic_;
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    IgnorePlayer(*held, false);
    if (Carriable* prop = held->GetComponent<Carriable>()) prop->carried = false;
    if (PlayerMovement* movement = ViewTransform().gameObject().GetComponentInParent<PlayerMovement>())
        movement->dropTime = Time::GameTime();
    // The hands are emptied before the event, so a handler of onDropped finds nothing carried and
    // can pick up another prop; held still points to the old one for the call.
    Forget();
    onDropped.Invoke(*held);
}

void CarryInteraction::Hold(float dt) {
    const Transform& eyes = ViewTransform();
    Transform& held = carried_->transform;
    // At a holdSpeed of 10, a 0.02 s frame covers about 18% of the remaining distance and turn.
    const float blend = 1.0f - std::exp(-holdSpeed * dt);
    held.SetPosition(held.Position() + (eyes.TransformPoint(holdOffset) - held.Position()) * blend);
    held.SetRotation(glm::slerp(held.Rotation(), eyes.Rotation() * carriedTurn_, blend));
}

// The player's capsule would otherwise bump into the prop it holds out in front of itself.
void CarryInteraction::IgnorePlayer(GameObject& prop, bool ignore) const {
    CharacterMover* capsule = RootOf(ViewTransform()).gameObject().GetComponent<CharacterMover>();
    if (!capsule || !capsule->InWorld()) return;
    for (Collider* collider : prop.GetComponents<Collider>())
        if (collider->InWorld()) Physics::IgnoreCollision(*capsule, *collider, ignore);
}

void CarryInteraction::Forget() {
    carried_.Reset();
    carriedWasKinematic_ = false;
}

bool CarryInteraction::ActedThisFrame() const { return actedFrame_ == Time::FrameCount(); }

void CarryInteraction::MarkActed() { actedFrame_ = Time::FrameCount(); }

}  // namespace hh
