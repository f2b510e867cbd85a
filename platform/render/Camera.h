#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/ScreenRay.h"

namespace hh {

enum class CameraClear { SolidColour, DepthOnly, Nothing };

// A perspective view from its object: it looks along the object's forward axis (+Z) with +Y up
// and +X to the right of the picture. Every enabled camera draws, in increasing `depth`, so a
// camera with a higher depth and a depth-only clear draws over the one below it (a weapon over the
// world).
//
// Screen points are pixels from the bottom-left corner of the whole screen, like the pointer;
// viewport points are 0–1 across the camera's own rectangle.
class Camera : public Component {
public:
    ~Camera() override;

    // Degrees across the shorter side of the picture: up and down on a landscape screen, from side
    // to side on an upright one, so that turning a phone upright shows as much across as before
    // (and more above and below) rather than narrowing the view to a slit that blows up whatever is
    // near, such as the weapon in hand.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::SolidColour;
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};  // sRGB
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen

    void OnEnable() override;
    void OnDisable() override;

    // World to the camera's space: +X right, +Y up, +Z along the view. The object's scale is ignored.
    glm::mat4 ViewMatrix() const;
    // The camera's space to clip space, for a picture `aspect` = width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    float AspectFor(glm::vec2 screenSize) const;

    // x, y: 0–1 across the viewport (0.5, 0.5 is its centre); z: distance in front of the camera,
    // negative behind it.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
    ScreenRay ViewportPointToRay(glm::vec2 viewportPoint, float aspect) const;
    ScreenRay ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were switched on.
    static const std::vector<Camera*>& AllEnabled();
};

}  // namespace hh
