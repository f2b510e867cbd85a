#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
class Rigidbody;
class Transform;
struct BodyDescription;

// A body as built: its object (the one an animation component goes on, which the clips' paths
// start from), every bone by name, and the drawn parts split into the lower body and the rest.
struct BodyRig {
    Ref<GameObject> model;
    std::map<std::string, Ref<Transform>> bones;
    std::vector<Ref<GameObject>> lowerParts;
    std::vector<Ref<GameObject>> upperParts;
};

// Builds the rig of `body` under `parent`, on an object named `modelName`: one object per bone,
// named as the bone and parented as the description says, and one child per shape drawn with the
// renderer's own meshes. Nothing of the rig collides; a character's collider is its root's.
BodyRig BuildBody(Transform& parent, const BodyDescription& body, const std::string& modelName = "Model");

// Gives a character its body: the rig under its root (see BuildBody) and, when the root has no
// collider yet, the body's capsule standing on the root's origin.
BodyRig DressCharacter(GameObject& character, const BodyDescription& body);

// Gives a character that walks on its navmesh agent a kinematic body on its root: the root's
// capsule then moves as part of a moving body, following the transform the agent walks, so the
// trigger volumes it walks into and out of hear it (a door's volume, whose pending close it
// cancels). Nothing else changes: the capsule stops what it stopped before (an NPC's brain lets
// the player's capsule through it), pushes only the dynamic props it pushed already, is found by
// the same rays, and stays out of the navmesh bake; being kinematic, nothing pushes it.
Rigidbody& AddWalkingBody(GameObject& character);

}  // namespace hh
