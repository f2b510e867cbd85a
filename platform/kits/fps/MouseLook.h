#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class PlayerInput;

// Turns the camera rig (its own object, the main camera's parent) with the look input: yaw about
// the world's up axis, pitch (up positive) within limits, plus the recoil the weapons kick in,
// which wears off by itself.
//
// The rig's rotation is baseRotation * yawRotation * pitchRotation. In third person the camera
// controller places the rig itself, so the look only keeps counting yaw and pitch; while the
// camera orbits an idle player (idleOrbit) the player's body keeps its facing.
class MouseLook : public Component {
public:
    // Where the look input comes from; the first PlayerInput in the scene when unset.
    Ref<PlayerInput> input;
    float sensitivity = 3.0f;  // degrees per unit of look input
    float minimumPitch = -85.0f;
    float maximumPitch = 85.0f;
    // Seconds the rig takes to catch up with the look; 0 turns it at once.
    float smoothing = 0.0f;
    // Recoil wears off at this rate, per second.
    float recoilRecovery = 8.0f;

    float yaw = 0.0f;
    float pitch = 0.0f;
    float horizontalDelta = 0.0f;  // yaw turned this frame
    float recoilX = 0.0f;          // horizontal recoil, degrees of yaw
    float recoilY = 0.0f;          // vertical recoil, degrees of pitch
    // When the player or the view was last moved by force; the rig snaps for a moment after it.
    float playerMovedTime = -16.0f;
    bool thirdPerson = false;
    bool idleOrbit = false;
    glm::quat yawRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat pitchRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat baseRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Looks that way at once: no smoothing, no recoil (spawning, cut-scenes).
    void SetView(float newYaw, float newPitch);
    // Kicks the view up by `vertical` and sideways by `horizontal` degrees.
    void AddRecoil(float vertical, float horizontal);

private:
    void Apply(bool snap);
};

}  // namespace hh
