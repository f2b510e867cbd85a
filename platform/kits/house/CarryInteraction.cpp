#include "platform/kits/house/CarryInteraction.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/house/Carriable.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace hh {
namespace {

bool InHierarchyOf(const Transform& candidate, const Transform& root) {
    return &candidate == &root || candidate.IsChildOf(root);
}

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
        Hold(Time::DeltaTime());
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

void CarryInteraction::OnDisable() {
    Drop();
    highlight_.Clear();
}

GameObject* CarryInteraction::LookedAt() const {
    const Transform& from = ViewTransform();
    const Transform& player = const_cast<Transform&>(from).Root();
    for (const RaycastHit& hit :
         Physics::RaycastAll(from.Position(), from.Forward(), reach, layerMask, QueryTriggers::Ignore)) {
        GameObject& object = hit.gameObject();
        if (InHierarchyOf(object.transform, player)) continue;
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
    carriedParent_ = held.transform.Parent();
    if (Rigidbody* body = BodyOf(held)) {
        carriedWasKinematic_ = body->isKinematic;
        body->isKinematic = true;
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    held.transform.SetParent(&const_cast<Transform&>(ViewTransform()), true);
    prop->carried = true;
    onPickedUp.Invoke(held);
    return true;
}

void CarryInteraction::Drop() {
    GameObject* held = carried_.Get();
    if (!held) return;
    MarkActed();
    held->transform.SetParent(carriedParent_.Get(), true);
    if (Rigidbody* body = BodyOf(*held)) {
        body->isKinematic = carriedWasKinematic_;
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (Carriable* prop = held->GetComponent<Carriable>()) prop->carried = false;
    if (PlayerMovement* movement = ViewTransform().gameObject().GetComponentInParent<PlayerMovement>())
        movement->dropTime = Time::GameTime();
    Forget();
    onDropped.Invoke(*held);
}

void CarryInteraction::Hold(float dt) {
    Transform& held = carried_->transform;
    if (held.Parent() != &ViewTransform()) {
        // Something else took the prop (a scene script re-parented it): it is no longer in hand.
        if (Carriable* prop = carried_->GetComponent<Carriable>()) prop->carried = false;
        Forget();
        return;
    }
    const float blend = 1.0f - std::exp(-holdSpeed * dt);
    held.SetLocalPosition(held.LocalPosition() + (holdOffset - held.LocalPosition()) * blend);
    held.SetLocalRotation(glm::slerp(held.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), blend));
}

void CarryInteraction::Forget() {
    carried_.Reset();
    carriedParent_.Reset();
    carriedWasKinematic_ = false;
}

bool CarryInteraction::ActedThisFrame() const { return actedFrame_ == Time::FrameCount(); }

void CarryInteraction::MarkActed() { actedFrame_ = Time::FrameCount(); }

}  // namespace hh
