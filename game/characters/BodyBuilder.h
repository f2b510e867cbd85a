#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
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

}  // namespace hh
