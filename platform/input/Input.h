#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace hh {

// What game code asks the input layer, answered from the current engine's InputSystem. With no
// engine or no input system everything answers false or 0. The screen the pointer moves on is the
// core's Screen (platform/core/Screen.h).
//
// "Down" and "Up" are true in exactly the one frame in which the change happened; read them in
// Update (or a task), not in FixedUpdate, which may run several times in a frame or not at all.
class Input {
public:
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Scroll Wheel". GetAxis smooths the
    // two movement axes the way a keyboard needs; GetAxisRaw gives what the device said.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // "Fire1", "Fire2", "Jump", "Use", "Sprint", "Crouch", "CameraToggle", "Pause", "Submit",
    // "Cancel". An unknown name is reported once as a warning and answers false.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // The primary pointer: touch 0 or the left mouse button. Positions are screen pixels with the
    // origin at the bottom-left corner, y up, as on the canvas.
    static bool PointerHeld();
    static bool PointerDown();
    static bool PointerUp();
    static glm::vec2 PointerPosition();
    static glm::vec2 PointerDelta();
    static int TouchCount();

    // The mouse captured by the game (relative mode): no pointer on screen, and every movement
    // turns the view. Levels take it while played; menus, the pause menu and result screens give
    // it back. Does nothing without an input system.
    static void SetPointerCaptured(bool captured);
    static bool PointerCaptured();
};

}  // namespace hh
