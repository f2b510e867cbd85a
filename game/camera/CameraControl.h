#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace hh {

class CameraClipPlayer;
class IronSights;
class MouseLook;
class PlayerController;
class PlayerInput;
class PlayerMovement;
class VisibleBody;
class WeaponSway;
class WorldRecenter;

// On the main camera, a child of the camera parent that carries the kit's mouse-look. Every frame
// it places and turns the view: in first person at a smoothed copy of the player's position,
// shifted with the lean, its own rotation returning to rest with camera-animation, lean, strafe and
// sight rolls added; in third person orbiting the player at a zoom distance, pulled in front of
// walls. A tap on the camera toggle enters third person or starts the zoom back; holding it orbits
// freely. The weapon's landing dip is worked out in every frame, paused or not.
//
// NPCs find the player and the player's weapons through instance (playerObj, weaponObj); a zombie
// that has caught the player sets gameOver.
class CameraControl : public Component {
public:
    static inline Ref<CameraControl> instance;

    Ref<GameObject> gun;
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;
    Ref<PlayerMovement> movementComponent;
    Ref<MouseLook> lookComponent;
    Ref<VisibleBody> bodyComponent;
    Ref<PlayerController> playerComponent;
    Ref<WeaponSway> swayComponent;
    float CameraYawAmt = 0.0f;
    float CameraPitchAmt = 0.0f;
    float CameraRollAmt = 0.0f;
    glm::vec3 bobAngles{0.0f};
    float dampOriginX = 0.0f;
    float dampOriginY = 0.0f;
    bool allowThirdPerson = true;
    float camSmoothSpeed = 0.075f;
    float lerpSpeedAmt = 0.0f;
    float movingTime = 0.0f;
    glm::vec3 targetPos{1.0f, 1.0f, 1.0f};
    glm::vec3 camPos{0.0f};
    glm::vec3 tempLerpPos{1.0f, 1.0f, 1.0f};
    float horizontalRotateSpeed = 5.0f;
    float verticalRotateSpeed = 5.0f;
    glm::vec2 offset{0.0f};
    float minZoom = 1.45f;
    float maxZoom = 10.0f;
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    bool thirdPersonActive = false;
    bool rotating = false;
    float zoomDistance = 0.0f;
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    float currentDistance = 0.0f;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    Ref<Transform> Target;
    bool viewUnderwater = false;
    int clipMask = LayerMask::kNothing;
    bool gameOver = false;

    void Start() override;
    void LateUpdate() override;

    // The remainder of angle / 360 (with the angle's sign, so -370 gives -10), clamped.
    static float ClampAngle(float angle, float min, float max);

private:
    void CameraToggle(float now);
    float SmoothingTime(float now, float dt, float timeScale);
    void FirstPersonSteps(float now, float dt, float timeScale);
    void ReturnFromThirdPerson(float now);
    void ThirdPersonSteps(float now, float dt, float sdt, float timeScale);
    void LandingDip(float now, float dt);
    float AdjustLineOfSight(const glm::vec3& target, const glm::vec3& direction);

    Ref<Transform> myTransform;
    Ref<IronSights> sightsComponent;
    Ref<WorldRecenter> recenterComponent;
    Ref<PlayerInput> InputComponent;
    Ref<CameraClipPlayer> AnimationComponent;
    glm::quat tempCamAngles{0.0f, 0.0f, 0.0f, 0.0f};
    float returnSpeedAmt = 4.0f;
    bool landState = false;
    float landStartTime = 0.0f;
    float landElapsedTime = 0.0f;
    float landTime = 0.35f;
    float landAmt = 20.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;
    glm::vec3 dampVel{0.0f};
    Ref<Transform> playerObjTransform;
    Ref<Transform> mainCameraTransform;
    glm::vec3 targetPos2{0.0f};
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    glm::vec2 offsetAmt{0.0f};
    float vertical = 0.0f;
    float horizontal = 0.0f;
    bool angleState = false;
    bool tpState = false;
    float tpPressTime = 0.0f;
    bool tpPressState = true;
    bool idleRotating = false;
    bool rotated = false;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    RaycastHit hit;
    glm::vec3 direction{0.0f};
    glm::quat camRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool tpSwitching = false;
    float distanceVelocity = 0.0f;
};

}  // namespace hh
