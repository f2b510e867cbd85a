#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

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

// How the controls look: the pictures of the joystick's well and thumb and of each screen button
// (by its input button's name: "Fire1", "Jump"...). Without them every control is a pale plain face.
struct OnScreenControlsLook {
    SpritePtr stick;
    SpritePtr thumb;
    std::function<SpritePtr(std::string_view inputButton)> button;
};

// Lays out the standard touch controls on `canvas`, a canvas object of `scene` at the 1920x1080
// reference resolution: the movement joystick at the bottom left with Sprint beside it, the look pad
// over the right half, Fire1, Jump, Use and Crouch at the bottom right, CameraToggle and Pause at
// the top right. They go under one group object, created last among the canvas's children so far,
// so they draw over what is already there; interface panels that must cover the controls (pause,
// results) go after them, or on a canvas with a higher sorting order.
//
// The controls are sized in dp at the screen's density, never less than 48 dp across, with their
// names beneath them in 12 sp or more, and arranged for the screen's shape: portrait puts the
// buttons in a column above the right thumb. An OnScreenControlsLayout on the group lays them out
// again whenever the screen's size or density changes.
OnScreenControlSet BuildOnScreenControls(Scene& scene, GameObject& canvas, const OnScreenControlsLook& look = {});

}  // namespace hh
