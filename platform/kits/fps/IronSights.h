#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class PlayerController;
class PlayerMovement;
class WeaponSway;

// Places the weapon holder in front of the view: at the hip, or raised to the sights while the
// player aims, lowered while sprinting, bobbing sideways (side) and up and down (raise) with the
// steps, plus the weapon sway's offsets and the landing dip the camera writes into jumpAmt.
//
// It also holds the view-roll settings the camera reads: how far strafing rolls the view while
// walking and sprinting, how the sideways bob rolls it (in slow motion and under water too), and
// how fast the roll returns to level.
class IronSights : public Component {
public:
    float sprintStrafeRoll = 2.0f;
    float walkStrafeRoll = 1.0f;
    float lookRoll = 0.5f;
    float slomoLookRoll = 0.5f;
    float swimLookRoll = 0.5f;
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;

    // The holder's place at the sights, in its parent's space; at the hip it is where the scene
    // put it.
    glm::vec3 zoomPosition{0.0f, -0.1f, 0.25f};
    glm::vec3 sprintOffset{0.08f, -0.12f, -0.05f};
    float zoomSpeed = 8.0f;  // of the hip-to-sights blend, per second
    float bobAmount = 0.015f;
    float bobSpeed = 9.0f;  // radians of bob per second at walking speed

    float side = 0.0f;
    float raise = 0.0f;
    float jumpAmt = 0.0f;
    float zoomBlend = 0.0f;  // 0 at the hip, 1 at the sights

    void Start() override;
    void Update() override;

private:
    Ref<PlayerController> controller_;
    Ref<PlayerMovement> movement_;
    Ref<WeaponSway> sway_;
    glm::vec3 hipPosition_{0.0f};
    float sprintBlend_ = 0.0f;
    float bobPhase_ = 0.0f;
};

}  // namespace hh
