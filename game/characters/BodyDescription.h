#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"

namespace hh {

// How a character's body is put together, as data/bodies.json describes it: bones in a tree, each
// carrying a few of the renderer's shapes. The animation clips turn and move the bones by their
// path below the body ("Hips/Spine/Neck/Head"); the shapes only ride along.
//
// Space: the body stands on its origin, +Y up, facing +Z; lengths are metres before `scale`.

enum class BodyShape { Box, Cylinder, Sphere, Capsule, Wedge };

// One shape on a bone. `size` is the shape's full extent along the bone's X, Y and Z before
// `rotation` turns it: a box's edges, a cylinder's or capsule's diameter, length, diameter, a
// sphere's three diameters (an egg for a head).
struct BodyPart {
    std::string name;            // the drawn object's name; the bone's own name plus " Mesh" when empty
    BodyShape shape = BodyShape::Box;
    glm::vec3 size{0.1f};
    glm::vec3 position{0.0f};    // the shape's centre from the bone's joint
    glm::vec3 rotation{0.0f};    // Euler degrees
    std::string material;        // a key of the body's materials
};

// A joint: where it sits on its parent (or on the body's origin, for the root bone), and the
// shapes it carries. The lower body ("legs": hips and legs) stays drawn when the player looks down
// at it in first person; the rest of the player's body would stand in front of the eyes.
struct BoneDescription {
    std::string name;
    std::string parent;          // empty: the root bone, placed on the body's object
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};    // rest pose, Euler degrees
    bool lowerBody = false;
    std::vector<BodyPart> parts;
};

struct BodyDescription {
    std::string name;
    // The rig its clips and animation controller are named by: its own name, or for a body dressed
    // like another ("like" in the file), that one's rig. Empty: its name.
    std::string rig;
    float scale = 1.0f;          // of the whole rig, bones and shapes alike
    // The character's one collider, standing on its root's origin; metres as they are, not scaled.
    float capsuleRadius = 0.3f;
    float capsuleHeight = 1.8f;
    std::map<std::string, Material> materials;  // untextured: colour, emission (a ghost's glow), highlights
    std::vector<BoneDescription> bones;  // parents before their children

    const std::string& RigName() const { return rig.empty() ? name : rig; }
    const BoneDescription* FindBone(const std::string& boneName) const;
    // The bone's path below the body, the way clips name it: "Hips/Spine/Neck/Head".
    std::string PathOf(const std::string& boneName) const;
};

}  // namespace hh
