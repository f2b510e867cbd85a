#include "game/ai/FOVDetection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/characters/ZombieHandlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

namespace hh {
namespace {

constexpr std::size_t kOverlapBuffer = 1000;
// Slack for the cone's edge, so a target exactly maxAngle off the eye's facing stays in view
// whatever the rounding of its position.
constexpr float kEdgeSlackDegrees = 1e-3f;
constexpr int kCircleSegments = 24;

constexpr glm::vec3 kYellow{1.0f, 0.92f, 0.016f};
constexpr glm::vec3 kBlue{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kGreen{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRed{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBlack{0.0f};

// Degrees between two directions of any length; 0 when either has no length, as the engine's
// angle between vectors answers.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const double lengths = std::sqrt(double(glm::dot(a, a)) * double(glm::dot(b, b)));
    if (lengths < 1e-15) return 0.0f;
    const double cosine = std::clamp(double(glm::dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(glm::degrees(std::acos(cosine)));
}

void AddCircle(std::vector<LineSegment>& lines, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v,
               float radius, const glm::vec3& colour) {
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / kCircleSegments;
        const float a1 = glm::two_pi<float>() * float(i + 1) / kCircleSegments;
        lines.push_back({centre + radius * (std::cos(a0) * u + std::sin(a0) * v),
                         centre + radius * (std::cos(a1) * u + std::sin(a1) * v), colour});
    }
}

}  // namespace

// The same answer as looking at every collider in the sphere, at a fraction of the cost in a
// crowd: the cone and the ray decide first, and they do not depend on which of the target's
// colliders is looked at. A ray that reaches the target within maxRadius proves one of its
// colliders lies in the sphere; what remains is whether the buffer would have held it, that is
// whether fewer than 1000 colliders come before it, nearest surface first. Every collider before
// it lies within the ray's distance, so a small sphere of that radius tells, unless it too fills
// the buffer: then the whole sphere is looked at, collider by collider, as the rule words it.
bool InFieldOfView(const Transform& checkingObject, const Transform& target, float maxAngle, float maxRadius) {
    // One buffer for every detector: all of them run on the main thread, one after another.
    static std::array<Collider*, kOverlapBuffer> overlaps;
    const glm::vec3 eye = checkingObject.Position();
    const glm::vec3 toTarget = target.Position() - eye;
    glm::vec3 flat = glm::length(toTarget) > 0.0f ? glm::normalize(toTarget) : toTarget;
    flat.y = 0.0f;  // flattened, not renormalised
    if (AngleBetween(checkingObject.Forward(), flat) > maxAngle + kEdgeSlackDegrees) return false;
    // Trigger volumes (a doorway's, the kid's) are no obstacle to sight: only solid things are.
    RaycastHit seen;
    if (!Physics::Raycast(eye, toTarget, seen, maxRadius, LayerMask::kEverything, QueryTriggers::Ignore) ||
        &seen.transform() != &target)
        return false;
    const int before = Physics::OverlapSphere(eye, seen.distance, overlaps);
    if (before < static_cast<int>(kOverlapBuffer)) return true;

    const int count = Physics::OverlapSphere(eye, maxRadius, overlaps);
    for (int i = 0; i < count; ++i)
        if (&overlaps[static_cast<std::size_t>(i)]->transform() == &target) return true;
    return false;
}

std::vector<LineSegment> FieldOfViewShapes(const Transform& eye, const Transform* target, float maxAngle,
                                           float maxRadius, bool inView) {
    std::vector<LineSegment> lines;
    const glm::vec3 centre = eye.Position();
    const glm::vec3 forward = eye.Forward();
    const glm::vec3 up = eye.Up();
    const glm::vec3 right = eye.Right();
    AddCircle(lines, centre, right, up, maxRadius, kYellow);
    AddCircle(lines, centre, right, forward, maxRadius, kYellow);
    AddCircle(lines, centre, up, forward, maxRadius, kYellow);
    for (const float side : {maxAngle, -maxAngle}) {
        const glm::vec3 edge = glm::angleAxis(glm::radians(side), up) * forward;
        lines.push_back({centre, centre + edge * maxRadius, kBlue});
    }
    if (target) {
        const glm::vec3 toTarget = target->Position() - centre;
        if (glm::length(toTarget) > 0.0f)
            lines.push_back({centre, centre + glm::normalize(toTarget) * maxRadius, inView ? kGreen : kRed});
    }
    lines.push_back({centre, centre + forward * maxRadius, kBlack});
    return lines;
}

template <class Self, class Zombie>
void ZombieEye<Self, Zombie>::Start() {
    ownZombie_ = this->template GetComponent<Zombie>();
}

template <class Self, class Zombie>
void ZombieEye<Self, Zombie>::Update() {
    // Once the paired zombie has caught the player there is nothing more to see; without a zombie
    // of the paired class there is nobody to see for.
    const Zombie* paired = ownZombie_ ? ownZombie_.Get() : Zombie::instance.Get();
    const bool caught = !paired || paired->over;
    isInFov = !caught && raycastPoint && player && inFOV(*raycastPoint, *player, maxAngle, maxRadius);
    if (drawDebugShapes)
        if (RenderSystem* render = gameObject().engine().template GetSystem<RenderSystem>()) render->DrawLines(DebugShapes());
}

template <class Self, class Zombie>
std::vector<LineSegment> ZombieEye<Self, Zombie>::DebugShapes() const {
    if (!raycastPoint) return {};
    return FieldOfViewShapes(*raycastPoint, player.Get(), maxAngle, maxRadius, isInFov);
}

template class ZombieEye<FOVDetection, ZombieHandlerScript>;
template class ZombieEye<FOVDetection1, ZombieHandlerScript1>;

}  // namespace hh
