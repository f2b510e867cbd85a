/*
 * Copies the input layer's state into plain fields at most once a frame: whichever component polls
 * first does the read, and later callers in that frame get the same values. The frame number of
 * the last read is the guard. Sharing depends on On, which hands out the component already on the
 * player and adds one only when there is none.
 */
#include "platform/kits/fps/PlayerInput.h"

#include <array>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh {

PlayerInput& PlayerInput::On(GameObject& player) {
    if (PlayerInput* existing = player.GetComponent<PlayerInput>()) return *existing;
    return player.AddComponent<PlayerInput>();
}

void PlayerInput::Update() { Poll(); }

void PlayerInput::Poll() {
    const std::int64_t frame = Time::FrameCount();
    if (frame == polledFrame_) return;
    polledFrame_ = frame;

    moveX = Input::GetAxis("Horizontal");
    moveY = Input::GetAxis("Vertical");
    lookX = Input::GetAxisRaw("Mouse X");
    lookY = Input::GetAxisRaw("Mouse Y");
    firePress = Input::GetButtonDown("Fire1");
    fireHold = Input::GetButton("Fire1");
    zoomHold = Input::GetButton("Fire2");
    jumpPress = Input::GetButtonDown("Jump");
    sprintHold = Input::GetButton("Sprint");
    crouchPress = Input::GetButtonDown("Crouch");
    pronePress = Input::GetKeyDown(Key::Z);
    leanLeftHold = Input::GetKey(Key::Q);
    leanRightHold = Input::GetKey(Key::R);
    usePress = Input::GetButtonDown("Use") || Input::GetKeyDown(Key::E);
    grenadePress = Input::GetKeyDown(Key::G);
    grenadeHold = Input::GetKey(Key::G);
    toggleCameraPress = Input::GetButtonDown("CameraToggle");
    toggleCameraHold = Input::GetButton("CameraToggle");

    static constexpr std::array kWeaponKeys{Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5};
    selectWeapon = -1;
    // The loop runs to the end, so of several weapon keys pressed in one frame the highest wins: 2
    // and 4 together give 3.
    for (std::size_t i = 0; i < kWeaponKeys.size(); ++i)
        if (Input::GetKeyDown(kWeaponKeys[i])) selectWeapon = static_cast<int>(i);
}

}  // namespace hh
