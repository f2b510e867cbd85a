/*
 * Places the player's camera late in the frame, after smoothing the player's position into a
 * follow point. In first person the camera and its parent sit at that point and roll, bob and clip
 * rotation are added; in third person the rig orbits it and is drawn in when geometry blocks the
 * view. thirdPersonActive is the wanted mode and tpState the mode the rig was last set up for, so
 * a mismatch triggers a one-time hand-over with MouseLook. Start must find its components first,
 * since the later steps use several without checking them.
 */
#include "game/camera/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "game/camera/SmoothDamp.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/fps/CameraClipPlayer.h"
#include "platform/kits/fps/IronSights.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerInput.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/VisibleBody.h"
#include "platform/kits/fps/WeaponSway.h"
#include "platform/kits/fps/WorldRecenter.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"

namespace hh {
namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kPressTime = 0.2f;        // a shorter press of the camera toggle is a tap
constexpr float kForcedMoveHold = 0.75f;  // after movingTime: no smoothing, no landing dip
constexpr float kLandingHeight = 1.25f;

// The clamp matters on long frames: a factor such as sdt * 9 passes 1 above 0.11 seconds and would
// otherwise overshoot the target.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void CameraControl::Start() {
    instance = this;
    // playerObj keeps the player stored with the scene: the controller on the main camera is this one.
    myTransform = transform();
    if (!playerObj) {
        Debug::LogError("CameraControl on '" + gameObject().name + "' has no playerObj; the camera stays put");
        SetEnabled(false);
        return;
    }
    playerObjTransform = playerObj->transform;
    mainCameraTransform = transform();
    playerComponent = playerObj->GetComponent<PlayerController>();
    weaponObj = playerComponent ? playerComponent->weaponObj : Ref<GameObject>();
    Transform* cameraParent = transform().Parent();
    // A camera without a parent gets a null MouseLook here, which the check at the end of Start
    // catches.
    lookComponent = cameraParent ? cameraParent->gameObject().GetComponent<MouseLook>() : nullptr;
    if (weaponObj) swayComponent = weaponObj->GetComponent<WeaponSway>();
    movementComponent = playerObj->GetComponent<PlayerMovement>();
    if (movementComponent && movementComponent->visibleBody)
        bodyComponent = movementComponent->visibleBody->GetComponent<VisibleBody>();
    sightsComponent = playerObj->GetComponent<IronSights>();
    InputComponent = PlayerInput::On(*playerObj);
    recenterComponent = playerObj->GetComponent<WorldRecenter>();
    AnimationComponent = GetComponent<CameraClipPlayer>();
    if (AnimationComponent) {
        // The listener holds a Ref and tests it, so a sample that arrives after this camera is
        // gone does nothing.
        const Ref<CameraControl> self(this);
        AnimationComponent->onSample.AddListener([self](const glm::vec3& rates) {
            if (!self) return;
            self->CameraPitchAmt = rates.x;
            self->CameraYawAmt = rates.y;
            self->CameraRollAmt = rates.z;
        });
    }
    zoomDistance = 0.0f;
    currentDistance = 0.0f;
    offsetAmt = offset;

    // These four are used without null checks every frame. The weapon, sway, body, recentring and
    // clip player are optional and tested where they are used.
    if (!playerComponent || !movementComponent || !sightsComponent || !lookComponent) {
        Debug::LogError("CameraControl on '" + gameObject().name +
                        "' needs the player's PlayerController, PlayerMovement and IronSights and a MouseLook on "
                        "the camera's parent; the camera stays put");
        SetEnabled(false);
    }
}

void CameraControl::LateUpdate() {
    const float now = Time::GameTime();
    const float dt = Time::DeltaTime();
    const float sdt = Time::SmoothDeltaTime();
    const float timeScale = Time::TimeScale();
    // Skips paused frames and those without elapsed time; the orbit below divides by the time
    // scale, which must not be zero.
    if (timeScale > 0.0f && dt > 0.0f && sdt > 0.0f && now > 0.0f) {
        if (allowThirdPerson) CameraToggle(now);
        // The rates keep their last sample, so they are cleared once no clip plays; otherwise the
        // view would go on turning.
        if (!AnimationComponent || !AnimationComponent->IsPlaying()) {
            CameraYawAmt = 0.0f;
            CameraPitchAmt = 0.0f;
            CameraRollAmt = 0.0f;
        }
        const Transform& player = *playerObjTransform;
        targetPos = thirdPersonActive ? player.Position()
                                      : player.Position() + player.Right() * movementComponent->leanPos;
        // Must be a separate step before SmoothDamp: it may reset tempLerpPos, and C++ does not
        // fix the order in which arguments are evaluated.
        const float smoothing = SmoothingTime(now, dt, timeScale);
        tempLerpPos = SmoothDamp(tempLerpPos, targetPos, dampVel, smoothing, sdt);
        if (thirdPersonActive) {
            camPos = tempLerpPos;
            ThirdPersonSteps(now, dt, sdt, timeScale);
        } else {
            camPos = tempLerpPos + player.Right() * dampOriginX + glm::vec3(0.0f, dampOriginY, 0.0f);
            FirstPersonSteps(now, dt, timeScale);
        }
    }
    LandingDip(now, dt);
}

// Wraps first and clamps second; fmod keeps the sign, so 370 becomes 10 and -370 becomes -10. With
// limits of -360 and 360 this wraps without cutting anything off.
float CameraControl::ClampAngle(float angle, float min, float max) {
    const float r = std::fmod(angle, 360.0f);
    if (r < min) return min;
    if (r > max) return max;
    return r;
}

// One button has two uses in third person: a tap returns to first person, and a longer hold orbits
// freely. With a press at 10.0, a release at 10.1 starts the return, while holding past 10.2 sets
// rotating. tpPressState marks a press as used up, so the press that entered third person cannot
// also leave it.
void CameraControl::CameraToggle(float now) {
    InputComponent->Poll();
    const PlayerInput& input = *InputComponent;
    if (input.toggleCameraPress) {
        tpPressTime = now;
        tpPressState = false;
        // A press in first person enters third person at once.
        if (!thirdPersonActive) {
            tpPressState = true;
            thirdPersonActive = true;
        }
    }
    if (!input.toggleCameraHold) {
        // A tap that began in third person: zoom back into first person.
        if (now < tpPressTime + kPressTime && !tpPressState) {
            if (!thirdPersonActive)
                thirdPersonActive = true;
            else if (!tpSwitching)
                tpSwitching = true;
        }
        rotating = false;
        if (idleRotating) rotated = false;
        // Without this the same tap would count again in the following frames, while its 0.2
        // seconds are still running.
        tpPressState = true;
    } else if (tpPressTime + kPressTime < now) {
        rotating = true;
    }
}

float CameraControl::SmoothingTime(float now, float dt, float timeScale) {
    // After a world recentring the follow point jumps with the player, so the camera does not
    // glide across the shift. The window shrinks with the time scale, as game time does.
    if (recenterComponent && now < recenterComponent->recenterTime + 0.1f * timeScale) {
        tempLerpPos = playerObjTransform->Position();
        return lerpSpeedAmt;
    }
    if (now < movingTime + kForcedMoveHold) {
        // Also resets the ramp, so smoothing builds up again from zero after a forced move.
        lerpSpeedAmt = 0.0f;
        return 0.0f;
    }
    const Transform* parent = playerObjTransform->Parent();
    // Tests whether the player hangs where it usually does in the hierarchy. Under another parent
    // the smoothing time heads for 0.01, a much tighter follow.
    const bool usualPlace = playerComponent->removePrefabRoot
                                ? parent == nullptr
                                : movementComponent->mainObj && parent == &movementComponent->mainObj->transform;
    // Changes by at most dt, so going from 0 to 0.1 takes a tenth of a second.
    lerpSpeedAmt = MoveTowards(lerpSpeedAmt, usualPlace ? camSmoothSpeed : 0.01f, dt);
    return lerpSpeedAmt;
}

void CameraControl::FirstPersonSteps(float now, float dt, float timeScale) {
    // Runs in the first frame after third person ends, before the rig is placed; it clears tpState
    // itself.
    if (tpState) ReturnFromThirdPerson(now);
    Transform& cameraParent = *mainCameraTransform->Parent();
    // The parent goes first because moving it carries the camera along; the next line then fixes
    // the camera's own world position.
    cameraParent.SetPosition(camPos);
    mainCameraTransform->SetPosition(camPos);
    lookComponent->thirdPerson = false;

    const IronSights& sights = *sightsComponent;
    // Levels the view quickly during the first second of a level.
    if (Time::TimeSinceLevelLoad() < 1.0f)
        returnSpeedAmt = 32.0f;
    else
        returnSpeedAmt = viewUnderwater ? sights.rollReturnSpeedSwim : sights.rollReturnSpeed;

    if (movementComponent->sprintActive) {
        rollAmt = sights.sprintStrafeRoll;
        // Zero at normal speed and larger as time slows: at a time scale of 0.5 it is -500 times
        // slomoLookRoll, against -250 when not sprinting.
        lookRollAmt = (1.0f - timeScale) * -1000.0f * sights.slomoLookRoll;
    } else {
        rollAmt = sights.walkStrafeRoll;
        if (viewUnderwater)
            lookRollAmt = sights.swimLookRoll * -100.0f;
        else if (timeScale < 1.0f)
            lookRollAmt = (1.0f - timeScale) * -500.0f * sights.slomoLookRoll;
        else
            lookRollAmt = sights.lookRoll * -100.0f;
    }

    // Eases the rotation back to level before this frame's angles are added. Without it, roll and
    // clip rotation would pile up from frame to frame.
    myTransform->SetLocalRotation(Slerp(myTransform->LocalRotation(), kIdentity, dt * returnSpeedAmt));

    const glm::vec3 e = mainCameraTransform->LocalEulerAngles();
    const float frame = Time::DeltaTime();
    // The same fraction drives the return to level and the added roll, so the two balance at a
    // steady angle: with leanAmt 1 and nothing else acting, the roll settles at -3 degrees
    // whatever the return speed.
    const float settle = frame * returnSpeedAmt;
    const float x = e.x - bobAngles.x + CameraPitchAmt * frame * 75.0f;
    const float y = e.y + bobAngles.y + CameraYawAmt * frame * 75.0f;
    const float z = e.z - bobAngles.z + CameraRollAmt * frame * 75.0f - 3.0f * movementComponent->leanAmt * settle -
                    movementComponent->inputX * rollAmt * settle - sights.side * lookRollAmt * settle;
    tempCamAngles = EulerToQuat({x, y, z});
    myTransform->SetLocalRotation(tempCamAngles);
}

// Hands the orbit's last view to MouseLook, so first person starts facing where the orbit looked.
// It then clears the recoil and stored rotations that would turn the view away, and brings back
// the sway and the first-person body.
void CameraControl::ReturnFromThirdPerson(float now) {
    MouseLook& look = *lookComponent;
    Transform& cameraParent = *mainCameraTransform->Parent();
    look.playerMovedTime = now;
    look.SetEnabled(false);
    // vertical grows upwards while a positive x angle tilts down, hence the minus sign.
    cameraParent.SetRotation(EulerToQuat({-vertical, horizontal, 0.0f}));
    mainCameraTransform->SetRotation(cameraParent.Rotation());
    look.SetEnabled(true);
    look.yaw = horizontal;
    look.pitch = vertical;
    look.horizontalDelta = 0.0f;
    look.recoilY = 0.0f;
    look.recoilX = 0.0f;
    look.yawRotation = kIdentity;
    look.pitchRotation = kIdentity;
    look.baseRotation = kIdentity;
    if (swayComponent) {
        swayComponent->SetEnabled(true);
        swayComponent->localRaise = 0.0f;
        swayComponent->localSide = 0.0f;
    }
    if (bodyComponent) {
        bodyComponent->fpBodyEnabled = true;
        bodyComponent->shadowBodyShadows = ShadowCasting::ShadowsOnly;
        bodyComponent->weaponShadows = ShadowCasting::ShadowsOnly;
    }
    tpState = false;
}

void CameraControl::ThirdPersonSteps(float now, float dt, float sdt, float timeScale) {
    MouseLook& look = *lookComponent;
    Transform& cameraParent = *mainCameraTransform->Parent();
    const glm::vec3 up = playerObjTransform->Up();

    // Sets up the orbit once per switch, taking its heading and rotation from the rig so the view
    // does not jump.
    if (!tpState) {
        look.playerMovedTime = now;
        look.yaw = cameraParent.EulerAngles().y;
        camRotation = cameraParent.Rotation();
        currentDistance = 0.0f;
        zoomDistance = maxZoom * 0.5f;
        // Starts from just in front of (sprinting) or at the player's head and zooms out.
        smoothedDistance = movementComponent->sprintActive ? tpModeSwitchZoomDist - 1.0f : tpModeSwitchZoomDist - 0.2f;
        if (swayComponent) swayComponent->SetEnabled(false);
        tpState = true;
    }

    if (weaponObj) weaponObj->transform.SetRotation(mainCameraTransform->Rotation());
    look.thirdPerson = true;

    horizontal = look.yaw;
    // Recoil is added before the clamp, so a kick cannot push the orbit past its limits.
    vertical = ClampAngle(look.pitch + look.recoilY, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);

    smoothedDistance = Lerp(smoothedDistance, zoomDistance, sdt * 9.0f);
    targetPos2 = camPos + up * (offsetAmt.y * 1.25f);
    // Divided by the time scale, so slow motion does not slow the orbit.
    camRotation = Slerp(camRotation, EulerToQuat({-vertical, horizontal, 0.0f}), sdt * 0.35f * 60.0f / timeScale);
    // Dividing by the distance keeps the sideways shift constant once multiplied back: offset 0.5
    // at distance 4 gives -0.125, and 4 times that is -0.5. At distance zero the previous
    // direction is kept.
    if (smoothedDistance != 0.0f) direction = camRotation * glm::vec3(-offsetAmt.x / smoothedDistance, 0.0f, -1.0f);

    if (tpSwitching) {
        offsetAmt.x = Lerp(offsetAmt.x, 0.0f, sdt * 6.0f);
        offsetAmt.y = Lerp(offsetAmt.y, fpZoomHeadHeight, sdt * 6.0f);
        zoomDistance = tpModeSwitchZoomDist;
        currentDistance = SmoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, dt);
        // A Lerp only approaches its target, so a margin of 0.2 ends the zoom. Clearing
        // thirdPersonActive makes the next active frame run FirstPersonSteps, which completes the
        // hand-over.
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            smoothedDistance = 0.0f;
            targetDistance = 0.0f;
            currentDistance = 0.0f;
            zoomDistance = 0.0f;
            const float capsuleHeight = movementComponent->capsule ? movementComponent->capsule->height : 0.0f;
            targetPos2 = camPos + up * offsetAmt.y * (capsuleHeight * 0.5f);
            thirdPersonActive = false;
            tpSwitching = false;
        }
    } else {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        // currentDistance is a correction added to smoothedDistance, negative when the view is
        // blocked. The min limits the lag behind an obstacle: if the target drops from 0 to -2,
        // the correction is at most -1.5 in that same frame.
        currentDistance = std::min(targetDistance + 0.5f,
                                   SmoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, dt));
        offsetAmt.x = Lerp(offsetAmt.x, offset.x, sdt * 6.0f);
        offsetAmt.y = Lerp(offsetAmt.y, offset.y, sdt * 6.0f);
        zoomDistance = std::clamp(zoomDistance - 5.0f * Input::GetAxis("Mouse Scroll Wheel"), minZoom, maxZoom);
    }

    const PlayerInput& input = *InputComponent;
    const PlayerWeapons* weapons = playerComponent->weapons.Get();
    // Moving, firing, throwing or aiming ties the rig to the orbit, unless the toggle button is
    // held for free rotation.
    const bool playerActive = !rotating && (input.moveX != 0.0f || input.moveY != 0.0f || input.fireHold ||
                                            input.grenadeHold || (weapons && weapons->offhandThrowActive) ||
                                            playerComponent->zoomed);
    Transform* placed = nullptr;
    if (playerActive) {
        // angleState tells which transform carried the orbit last frame, so the switch between rig
        // and camera is done once.
        if (!angleState) {
            if (rotated) {
                // After walking during a free orbit, the heading comes from the rig, so the player
                // is not turned towards where the camera happened to look.
                look.yaw = cameraParent.EulerAngles().y;
                rotated = false;
            }
            // Puts the camera back on its parent, removing the offset from the idle orbit; from
            // here the parent carries it.
            mainCameraTransform->SetPositionAndRotation(cameraParent.Position(), cameraParent.Rotation());
            if (bodyComponent) bodyComponent->camModeSwitchedTime = now;
            angleState = true;
        }
        idleRotating = false;
        look.idleOrbit = false;
        // The whole rig turns, so the player's aim follows the orbit.
        cameraParent.SetRotation(camRotation);
        placed = &cameraParent;
    } else {
        if (angleState) {
            // The rig takes over the camera's view before the camera starts to orbit alone.
            cameraParent.SetRotation(mainCameraTransform->Rotation());
            angleState = false;
        }
        if (rotating && (input.moveX != 0.0f || input.moveY != 0.0f)) {
            rotated = true;
            idleRotating = false;
        } else {
            idleRotating = true;
        }
        look.idleOrbit = true;
        // Turns the camera by itself, leaving the rig's heading as it is while the player is idle.
        mainCameraTransform->SetRotation(camRotation);
        placed = mainCameraTransform.Get();
    }
    // Uses the corrected distance: a zoom of 4 with a correction of -1.5 places the camera 2.5
    // direction lengths from the follow point, then raises it by offsetAmt.y.
    placed->SetPosition(camPos + direction * (currentDistance + smoothedDistance) + up * offsetAmt.y);

    if (!movementComponent->moving) {
        sightsComponent->side = 0.0f;
        sightsComponent->raise = 0.0f;
    }
}

// Runs on paused frames too, where dt is zero and the dip holds still. The elapsed time is taken
// before a landing restarts the clock, so a dip begins to move in the frame after touchdown.
void CameraControl::LandingDip(float now, float dt) {
    landElapsedTime = now - landStartTime;
    if (movementComponent->fallingDistance < kLandingHeight && !movementComponent->jumping) {
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landElapsedTime >= landTime) {
        // Ready for another dip once the player is in the air and the last one has run out; a
        // quick hop during a dip does not restart it.
        landState = false;
    }
    // Down for the first half of the dip, back up for the second.
    if (landElapsedTime < landTime)
        landValue += (landElapsedTime > landTime * 0.5f ? landAmt : -landAmt) * dt;
    else
        landValue = 0.0f;
    // Aiming halves the weapon's dip: a landValue of -0.96 gives -0.01 normally and -0.005 when
    // zoomed.
    gunDown = landValue / (playerComponent->zoomed ? 192.0f : 96.0f);
    sightsComponent->jumpAmt = movingTime + kForcedMoveHold < now ? gunDown : 0.0f;
}

// Returns how far to move from the wanted zoom, not a distance from the player: a hit at 2 with a
// zoom of 4 gives -2 plus the padding, and a clear view gives 0. The sphere has a radius, so the
// camera also keeps clear of edges beside the line of sight.
float CameraControl::AdjustLineOfSight(const glm::vec3& target, const glm::vec3& towards) {
    // Trigger volumes are invisible: the camera keeps out of solid geometry only.
    if (Physics::SphereCast(target, sphereSizeTpCol, towards, hit, zoomDistance, clipMask, QueryTriggers::Ignore))
        return hit.distance - zoomDistance + rayTestPadding;
    return 0.0f;
}

}  // namespace hh
