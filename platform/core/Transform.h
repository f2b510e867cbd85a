#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"

namespace hh {

enum class Space { Self, World };

// Position, rotation and scale of a GameObject, relative to its parent.
//
// Axes: +X right, +Y up, +Z forward. Euler angles are in degrees and apply Z first, then X, then Y
// (roll, pitch, yaw), so a positive yaw turns forward towards +X and a positive pitch looks down.
// The renderer converts this frame to the one its API expects.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    // World space.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;  // each in [0, 360)
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Parent space.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its forward axis points along `direction`.
    void SetForward(const glm::vec3& direction);

    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees);
    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Directions ignore scale; vectors do not.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    // Counts the changes of this transform's world pose (its own, or an ancestor's), so a system
    // that mirrors transforms can pass over those that have not moved since it last looked.
    std::uint32_t Version() const { return version_; }
    // Counts the changes of parent anywhere in the process.
    static std::uint64_t HierarchyVersion();

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose; otherwise its local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

private:
    friend class Engine;
    void MarkDirty();
    // Brings the world matrix, rotation and scale up to date with the locals and the parent's.
    void UpdateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool dirty_ = true;  // the world values above are stale; a dirty transform's children are dirty too
    std::uint32_t version_ = 0;
};

// Euler angles (degrees, Z then X then Y) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace hh
