#pragma once

#include <string_view>
#include <vector>

namespace hh {

class GameObject;
class LookPad;
class Scene;
class VirtualButton;
class VirtualJoystick;

// The standard controls as built, for a scene that wants to move or switch off one of them.
struct OnScreenControlSet {
    GameObject* group = nullptr;  // carries the OnScreenControlsGroup; fills the canvas
    VirtualJoystick* joystick = nullptr;
    LookPad* lookPad = nullptr;
    std::vector<VirtualButton*> buttons;

    // The screen button that holds that input button ("Fire1", "Jump"...), or nullptr.
    VirtualButton* ButtonFor(std::string_view inputButton) const;
};

// Lays out the standard touch controls on `canvas`, a canvas object of `scene` at the 1920x1080
// reference resolution: the movement joystick at the bottom left with Sprint beside it, the look pad
// over the right half, Fire1, Jump, Use and Crouch at the bottom right, CameraToggle and Pause at
// the top right. They go under one group object, created last among the canvas's children so far,
// so they draw over what is already there; interface panels that must cover the controls (pause,
// results) go after them, or on a canvas with a higher sorting order.
OnScreenControlSet BuildOnScreenControls(Scene& scene, GameObject& canvas);

}  // namespace hh
