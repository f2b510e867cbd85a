/*
 * Makes the prop carriable as it wakes, then from Start looks up the house registry and runs the
 * timed warm-up.
 */
#include "game/world/Pickupable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/house/Carriable.h"
#include "platform/physics/Collider.h"

namespace hh {

void Pickupable::Awake() {
    // Added only when missing, so a Carriable already set up on the prop is kept.
    if (!GetComponent<Carriable>()) gameObject().AddComponent<Carriable>();
}

void Pickupable::Start() {
    if (const Collider* own = GetComponent<Collider>(); own && own->isTrigger)
        Debug::Log("This instance won't make sound because it's a trigger collider");
    bh = HouseRegistry::Find();
    if (!bh) Debug::Log("Gables house class not found for Pickupable class!");
    StartTask("WarmUp", WarmUp());
}

Task Pickupable::WarmUp() {
    warmUp = true;
    co_await WaitForSeconds(2.0f);
    warmUp = false;
}

}  // namespace hh
