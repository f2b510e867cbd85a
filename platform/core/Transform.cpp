/*
 * Keeps a tree of transforms, each storing position, rotation and scale relative to its parent,
 * and works out world values when they are asked for. The local setters store a value and call
 * MarkDirty, which flags the transform and its descendants; a world getter that finds the flag set
 * calls UpdateWorld. World setters convert into the parent's space and go through the local
 * setters, so they share the same checks. SetParent relinks the tree and can rewrite the local
 * values to hold the object in place.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// Brings an angle into 0 up to, but not including, 360: -90 becomes 270 and 725 becomes 5.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod can leave 360 - tiny, which reads better as 0.
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // QuatToEuler relies on this order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // The matrix of Ry * Rx * Rz; glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push this entry slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near 90 degrees of pitch the arguments of both atan2 calls shrink towards zero and their
    // angles become noise. The threshold is reached at about 89.7 degrees.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll is folded in.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Sharing the owner's life token makes a Ref to the transform go empty together with one to its
// GameObject.
Transform::Transform(GameObject& owner) : Object(owner.Life()), owner_(&owner) {}

Transform::~Transform() = default;

namespace {
// Counts successful parent changes across all transforms, so a reader can compare two values to
// learn whether the tree was relinked.
std::uint64_t g_hierarchyVersion = 0;
}  // namespace

std::uint64_t Transform::HierarchyVersion() { return g_hierarchyVersion; }

// The version moves when a clean transform turns dirty. A dirty one has not been read since it
// last moved, so whoever read it last saw an older version already.
void Transform::MarkDirty() {
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    ++version_;
    // The children's cached world values are built from this one's, so they go stale with it.
    for (Transform* child : children_) child->MarkDirty();
}

// Climbs until it meets a clean ancestor, then fills the caches on the way back down. Cleaning the
// parent first keeps the rule MarkDirty depends on: below a dirty transform everything is dirty.
void Transform::UpdateWorld() const {
    // Scale is applied first, then rotation, then translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        if (parent_->dirty_) parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, so skew from a rotated child under an unevenly scaled parent
        // shows in the matrix but not here.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// The fourth column of the matrix holds the translation.
glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    if (dirty_) UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::LossyScale() const {
    if (dirty_) UpdateWorld();
    return worldScale_;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    // A stored NaN or infinity would spread through the matrices to all descendants, so the old
    // position is kept.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::Warning("Transform of '" + owner_->name + "': ignored a position that is not a number");
        return;
    }
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    const float len = glm::length(rotation);
    // A quaternion this short cannot be normalised reliably. Others are scaled to unit length
    // below, so callers need not do it.
    if (!std::isfinite(len) || len < 1e-6f) {
        Log::Warning("Transform of '" + owner_->name + "': ignored a rotation that is not a number");
        return;
    }
    localRotation_ = rotation / len;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) {
        Log::Warning("Transform of '" + owner_->name + "': ignored a scale that is not a number");
        return;
    }
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    LookAt(Position() + direction);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // Builds three perpendicular axes and uses them as the columns of a rotation. With forward
    // (0,0,1) and up (0,1,0), right comes out as (1,0,0), which is no rotation at all.
    glm::vec3 forward = target - Position();
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::length(right) < 1e-6f) {
        // Looking along the up axis: any right vector perpendicular to it will do.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
        // Reached when forward itself lies along z, which makes the previous cross product vanish
        // too.
        if (glm::length(right) < 1e-6f) right = glm::cross(glm::vec3(1, 0, 0), forward);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes; multiplying the world
    // rotation on the left turns about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat delta = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    // The offset from the point is swung round: from (1,0,0), 90 degrees about y through the
    // origin leads to (0,0,-1). The same turn is then given to the rotation, so the object keeps
    // the same side towards the point.
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so its length is in world units whatever the
    // object's scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // With w at 0 the translation drops out while rotation and scale stay; TransformDirection
    // applies rotation alone.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as its own child. SetParent needs that to
    // refuse making a transform its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Transform of '" + owner_->name + "': cannot become a child of its own descendant '" +
                     parent->gameObject().name + "'");
        return;
    }
    // World values must be read before relinking, since afterwards they would be worked out from
    // the new parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++g_hierarchyVersion;

    // When this is false the local values stay as they are, and the object moves to the matching
    // place under its new parent.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation;
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the parent's
        // scale is 0 the world value is kept, to avoid dividing by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    // MarkDirty returns at once on a dirty transform, so the flag is cleared first to make sure
    // the version moves and the descendants are flagged.
    dirty_ = false;
    MarkDirty();
    // Called last, when the links and local values are already in their final state.
    owner_->OnParentChanged();
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "a/b/c" the head is "a" and the recursion gets "b/c"; without a slash the head is the
    // whole path, and just direct children are compared.
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // If this child lacks the rest of the path, the loop goes on, as a later sibling may have
        // the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so it reports 0.
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace hh
