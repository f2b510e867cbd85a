/*
 * Turns a body description into a tree of scene objects: a model object, joints under it, and
 * drawn pieces under the joints. DressCharacter is the entry for a whole character and hands the
 * rig to BuildBody, which asks MeshFor and MaterialFor about each piece. The returned rig refers
 * to objects the scene created.
 */
#include "game/characters/BodyBuilder.h"

#include <algorithm>

#include "game/characters/BodyDescription.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hh {
namespace {

constexpr int kRoundSegments = 16;

// A body read from its file names only materials it has; one made in code may not (plain white).
Material MaterialFor(const BodyDescription& body, const std::string& key) {
    const auto it = body.materials.find(key);
    return it == body.materials.end() ? Material{} : it->second;
}

// Round shapes come from one mesh of unit size stretched by the part's scale, so the many limbs of
// a crowd share a handful of meshes; a capsule keeps its caps round along its length.
MeshPtr MeshFor(const BodyPart& part, glm::vec3& scale) {
    // Boxes and wedges are built at their real size, so they keep this unit scale.
    scale = glm::vec3(1.0f);
    switch (part.shape) {
        case BodyShape::Box:
            return Mesh::Box(part.size);
        case BodyShape::Wedge:
            return Mesh::Wedge(part.size);
        case BodyShape::Cylinder:
            scale = part.size;
            // Radius 0.5 and height 1 fill a unit cube, so the part's size works directly as the
            // scale.
            return Mesh::Cylinder(0.5f, 1.0f, kRoundSegments);
        case BodyShape::Sphere:
            scale = part.size;
            return Mesh::Sphere(0.5f, 12, kRoundSegments);
        case BodyShape::Capsule: {
            // The thinner side sets the radius and the scale widens the other: size (0.2, 0.6,
            // 0.1) gives radius 0.05 and scale (2, 1, 1). The 0.005 floor keeps a part of no width
            // from dividing by zero.
            const float radius = std::max(0.005f, std::min(part.size.x, part.size.z) * 0.5f);
            scale = {part.size.x * 0.5f / radius, 1.0f, part.size.z * 0.5f / radius};
            // The height is never less than the two caps together, so a short part becomes a ball.
            return Mesh::Capsule(radius, std::max(part.size.y, 2.0f * radius), kRoundSegments, 4);
        }
    }
    return Mesh::Box(part.size);
}

}  // namespace

BodyRig BuildBody(Transform& parent, const BodyDescription& body, const std::string& modelName) {
    Scene& scene = parent.gameObject().scene();
    BodyRig rig;
    GameObject& model = scene.CreateObject(modelName);
    model.transform.SetParent(&parent, false);
    model.transform.SetLocalScale(glm::vec3(body.scale));
    rig.model = model;
    for (const BoneDescription& bone : body.bones) {
        // A parent is found only if it comes earlier in the list; a bone naming a later or unknown
        // one hangs from the model itself.
        const auto parentBone = rig.bones.find(bone.parent);
        Transform& holder = bone.parent.empty() || parentBone == rig.bones.end() ? model.transform : *parentBone->second;
        GameObject& joint = scene.CreateObject(bone.name);
        joint.transform.SetParent(&holder, false);
        joint.transform.SetLocalPosition(bone.offset);
        joint.transform.SetLocalEulerAngles(bone.rotation);
        rig.bones[bone.name] = joint.transform;
        for (const BodyPart& part : bone.parts) {
            GameObject& piece = scene.CreateObject(part.name.empty() ? bone.name + " Mesh" : part.name);
            piece.transform.SetParent(&joint.transform, false);
            piece.transform.SetLocalPosition(part.position);
            piece.transform.SetLocalEulerAngles(part.rotation);
            glm::vec3 scale;
            MeshPtr mesh = MeshFor(part, scale);
            // The stretch goes on the piece and not on the joint, where it would also distort the
            // child bones.
            piece.transform.SetLocalScale(scale);
            piece.AddComponent<MeshRenderer>(std::move(mesh), MaterialFor(body, part.material));
            (bone.lowerBody ? rig.lowerParts : rig.upperParts).push_back(Ref<GameObject>(piece));
        }
    }
    return rig;
}

BodyRig DressCharacter(GameObject& character, const BodyDescription& body) {
    // A collider already on the root is kept whatever its shape, and the body's capsule sizes then
    // go unused.
    if (!character.GetComponent<Collider>()) {
        auto& capsule = character.AddComponent<CapsuleCollider>();
        capsule.radius = body.capsuleRadius;
        capsule.height = body.capsuleHeight;
        // Half the height up puts the capsule's bottom at the origin: a height of 1.8 centres it
        // at 0.9.
        capsule.center = {0.0f, body.capsuleHeight * 0.5f, 0.0f};
    }
    return BuildBody(character.transform, body);
}

Rigidbody& AddWalkingBody(GameObject& character) {
    Rigidbody& body = character.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

}  // namespace hh
