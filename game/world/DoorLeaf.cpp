/*
 * Compares the hinge's rotation each frame with the one stored at start, and turns collision
 * between the leaf and the character movers off or on when the swing crosses kShutSwing.
 */
#include "game/world/DoorLeaf.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hh {

float SwingFromShut(const glm::quat& shut, const glm::quat& now) {
    const glm::quat turn = glm::inverse(shut) * now;
    // For a quarter turn w is about 0.707, whose arc cosine is 45 degrees, doubled to 90. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w))));
}

void DoorLeaf::Start() {
    // The rotation read next counts as shut, so the door must be shut when this runs.
    if (!pivot) pivot = transform().Parent() ? Ref<Transform>(*transform().Parent()) : Ref<Transform>(transform());
    shut_ = pivot->LocalRotation();
    if (Collider* collider = GetComponent<Collider>()) solid_ = *collider;
}

void DoorLeaf::Update() {
    if (!pivot || !solid_) return;
    const bool makeWay = SwingFromShut(shut_, pivot->LocalRotation()) > kShutSwing;
    // The scene is searched for movers just when the state changes, not every frame.
    if (makeWay != makingWay_) MakeWay(makeWay);
}

void DoorLeaf::MakeWay(bool makeWay) {
    makingWay_ = makeWay;
    // The player's body is the scene's character mover; a scene with none has nobody to let by.
    for (CharacterMover* mover : FindObjectsOfType<CharacterMover>()) Physics::IgnoreCollision(*solid_, *mover, makeWay);
}

}  // namespace hh
