#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace hh {

// The player's controls for this frame, read once from the input layer and shared by every part
// of the kit (and by the camera), so that they all act on the same presses whatever order they
// update in. Readers call Poll() first; it reads at most once a frame.
//
// Buttons come from the named input buttons; the controls the touch layer has no button for come
// from keys: Q and R lean left and right, Z lies prone, G throws a grenade, 1 to 5 pick a weapon.
class PlayerInput : public Component {
public:
    // Movement, eased as the input layer eases "Horizontal" and "Vertical".
    float moveX = 0.0f;
    float moveY = 0.0f;
    // Look movement this frame ("Mouse X", "Mouse Y"), up positive.
    float lookX = 0.0f;
    float lookY = 0.0f;

    bool firePress = false;
    bool fireHold = false;
    bool zoomHold = false;
    bool jumpPress = false;
    bool sprintHold = false;
    bool crouchPress = false;
    bool pronePress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool usePress = false;
    bool grenadePress = false;
    bool grenadeHold = false;
    bool toggleCameraPress = false;
    bool toggleCameraHold = false;
    // 0 to 4 in the frame a weapon key goes down, else -1.
    int selectWeapon = -1;

    // The player's input component, added when the object has none yet.
    static PlayerInput& On(GameObject& player);

    void Update() override;

    void Poll();

private:
    std::int64_t polledFrame_ = -1;
};

}  // namespace hh
