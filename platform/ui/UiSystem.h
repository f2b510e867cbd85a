#pragma once

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace hh {

class Button;
class GameObject;

// Turns pointer presses into button clicks. In each frame's input phase it asks the screen for
// this frame's pointer (Screen::Pointer, which takes in the frame's input first, so this system may
// be added before or after the input system), then: a pointer going down picks the button under
// it, and the pointer coming up over that same button clicks it. A tap (down, then up a frame
// later) therefore clicks in the frame it comes up, before that frame's Update.
//
// Which object is under the pointer: of every object that catches the pointer (a RectTransform
// with an enabled Graphic that is a raycast target, or with an enabled Button), active, on an
// enabled canvas, the one drawn last, which is the topmost, in the canvas order of
// CanvasOrder.h, laid out on the Screen's size. The press goes
// to the nearest enabled Button on that object or above it in its canvas; when that button is not
// interactable, or there is none (a plain image on top), nothing is clicked.
class UiSystem : public EngineSystem {
public:
    void OnInput() override;

    // The topmost object under a screen point that catches the pointer, or nullptr. Game code asks
    // this to tell whether a tap landed on the interface rather than the world.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // The button a press at that point would click, or nullptr when nothing clickable is on top.
    Button* ButtonAt(glm::vec2 screenPoint) const;
    // The button the pointer went down on, until the pointer comes up.
    Button* PressedButton() const { return pressed_.Get(); }

private:
    Ref<Button> pressed_;
};

}  // namespace hh
