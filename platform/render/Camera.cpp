/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen pixels.
 * The screen conversions rest on the viewport ones, adding the camera's rectangle and its aspect,
 * and those in turn combine ViewMatrix with ProjectionMatrix. Matrices are worked out afresh on
 * each call, so a changed field or transform counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/detail/ComponentList.h"

namespace hh {
namespace {

detail::ComponentList<Camera>& EnabledList() {
    static detail::ComponentList<Camera> list;
    return list;
}

}  // namespace

// The list holds bare pointers, so a camera destroyed while enabled must not stay in it.
Camera::~Camera() { EnabledList().Remove(this); }

void Camera::OnEnable() { EnabledList().Add(this); }

void Camera::OnDisable() { EnabledList().Remove(this); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The conjugate is the inverse only for a unit quaternion, hence the normalising first.
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(t.Rotation())));
    // glm::translate multiplies on the right, so a point is moved first and rotated second.
    return glm::translate(inverseRotation, -t.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Our axes are left-handed (+Z away from the viewer), as are OpenGL's normalised device
    // coordinates, so the left-handed projection maps +X right and +Y up with no mirror.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, since the projection divides by their difference.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    aspect = std::max(aspect, 1e-4f);
    float fov = glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f));
    // GLM takes the vertical angle, so on an upright picture the horizontal one is converted: 60
    // degrees at aspect 0.5 gives 2·atan(0.577 / 0.5), about 98 degrees.
    if (aspect < 1.0f) fov = std::min(2.0f * std::atan(std::tan(fov * 0.5f) / aspect), glm::radians(179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

float Camera::AspectFor(glm::vec2 screenSize) const {
    const glm::vec2 pixels = screenSize * glm::vec2(viewport.z, viewport.w);
    return pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // Here w equals the view depth: zero in the camera's own plane, negative behind it, where x
    // and y come out mirrored. Callers should check z first.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec3 v = WorldToViewportPoint(world, AspectFor(screenSize));
    const glm::vec2 rectOrigin = glm::vec2(viewport.x, viewport.y) * screenSize;
    const glm::vec2 rectSize = glm::vec2(viewport.z, viewport.w) * screenSize;
    // With viewport (0.5, 0, 0.5, 1) on a 1920-pixel-wide screen, viewport x 0.5 lands at 960 +
    // 0.5 × 960 = 1440.
    return {rectOrigin + glm::vec2(v) * rectSize, v.z};
}

ScreenRay Camera::ViewportPointToRay(glm::vec2 viewportPoint, float aspect) const {
    const glm::mat4 clipToWorld = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    const glm::vec2 ndc = viewportPoint * 2.0f - 1.0f;
    // Depth -1 is the near plane and 1 the far one, so the ray starts on the near plane, not at
    // the camera's position.
    const glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

ScreenRay Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    const glm::vec2 rectOrigin = glm::vec2(viewport.x, viewport.y) * screenSize;
    // The floor keeps an empty rectangle from dividing by zero.
    const glm::vec2 rectSize = glm::max(glm::vec2(viewport.z, viewport.w) * screenSize, glm::vec2(1e-4f));
    return ViewportPointToRay((screenPoint - rectOrigin) / rectSize, AspectFor(screenSize));
}

Camera* Camera::Main() {
    for (Camera* camera : EnabledList().Items())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() { return EnabledList().Items(); }

}  // namespace hh
