/*
 * Turns queued SDL events into the game's input state once per frame. OnEvent stores the wanted
 * events; Feed takes the screen size, replays them through Apply to the handler for their kind,
 * then writes movement and look from what the handlers left behind. Presses pass through Hold and
 * Let, which count holders, so a button shared by a key, a pad and the mouse goes down with the
 * first and up with the last. Handlers drop reports that change nothing, which keeps those counts
 * balanced. Along the way the on-screen controls are told of fingers and of the device in use.
 */
#include "platform/input/devices/SdlInputFeeder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputState.h"
#include "platform/input/devices/DeadZone.h"
#include "platform/input/devices/DeviceBindings.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

// The largest positive value of SDL's signed 16-bit axis, so a full push divides to exactly 1.
constexpr float kStickRange = 32767.0f;

// Keeps the queue to the kinds Apply handles; a new kind has to be added in both switches or it
// never arrives.
bool WantsEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_APP_WILLENTERBACKGROUND:
            return true;
        case SDL_WINDOWEVENT:
            // Apply releases everything on any window event it is given, so letting another one
            // through here, such as a resize, would drop every held key.
            return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        default:
            return false;
    }
}

// TapAxis gets the axis's present raw value plus the amount, so devices add up: 0.3 already there
// and 0.2 more gives 0.5. A zero amount leaves the axis untouched.
void AddThisFrame(InputState& state, InputAxis axis, float amount) {
    if (amount != 0.0f) state.TapAxis(axis, state.Axis(axis).raw + amount);
}

}  // namespace

// The controls are borrowed: they are not deleted here and, when given, must outlive the feeder's
// use of them.
SdlInputFeeder::SdlInputFeeder(OnScreenControls* controls) : controls_(controls) {}

SdlInputFeeder::~SdlInputFeeder() {
    // A pad known only from its events has no handle of ours, so there is nothing to close for it.
    for (auto& [id, pad] : pads_)
        if (pad.opened) SDL_GameControllerClose(pad.opened);
}

// Without SDL's video the call is skipped and the flag stays as asked, so movement still turns the
// view.
void SdlInputFeeder::OnPointerCaptured(bool captured) {
    relativeMouse_ = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        relativeMouse_ = false;  // no relative mode here: the right button still turns the view
}

void SdlInputFeeder::OnEvent(const SDL_Event& event) {
    if (WantsEvent(event)) queued_.push_back(event);
}

// The size and scale come first because the handlers convert positions with them. Movement and
// look come last because they read the held keys, pad axes and mouse travel that the events have
// just updated.
void SdlInputFeeder::Feed(InputState& state, const Clock& clock) {
    screen_ = Screen::Size();
    pixelsPerWindowUnit_ = Screen::DpiScale();
    for (const SDL_Event& event : queued_) Apply(event, state);
    queued_.clear();
    WriteMovement(state);
    WriteLook(state, static_cast<float>(clock.unscaledDeltaTime));
}

void SdlInputFeeder::Apply(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key, state); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event.motion, state); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button, state); break;
        case SDL_MOUSEWHEEL: OnWheel(event.wheel); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger, state); break;
        case SDL_CONTROLLERDEVICEADDED: OnPadAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: OnPadRemoved(event.cdevice.which, state); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnPadButton(event.cbutton, state); break;
        case SDL_CONTROLLERAXISMOTION: OnPadAxis(event.caxis, state); break;
        case SDL_APP_WILLENTERBACKGROUND: ReleaseEverything(state); break;
        case SDL_WINDOWEVENT: ReleaseEverything(state); break;  // focus lost: the key-ups will go to another window
        default: break;
    }
}

void SdlInputFeeder::OnKey(const SDL_KeyboardEvent& key, InputState& state) {
    // The system's auto-repeat is not a new press, and must not count as use of the keyboard
    // either.
    if (key.repeat) return;
    const SDL_Scancode code = key.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return;
    const KeyBinding* binding = FindKeyBinding(code);
    const bool down = key.type == SDL_KEYDOWN;
    // A key without a binding still shows that the player is at the keyboard. A bound key whose
    // meansKeyboard is false does not, though it works as usual below.
    if (down && (!binding || binding->meansKeyboard)) Used(InputDevice::KeyboardMouse);
    if (heldScancodes_.test(code) == down) return;  // an up for a key pressed before we had the focus
    heldScancodes_.set(code, down);
    if (!binding) return;
    // One binding may carry a key, a button or both; the two are counted separately.
    if (binding->key) down ? Hold(state, *binding->key) : Let(state, *binding->key);
    if (binding->button) down ? Hold(state, *binding->button) : Let(state, *binding->button);
}

void SdlInputFeeder::OnMouseButton(const SDL_MouseButtonEvent& button, InputState& state) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const glm::vec2 position = MouseToScreen(button.x, button.y);
    // Reported before OverInterface is asked below: in automatic mode this hides the on-screen
    // controls, which could otherwise lie under the click and stop it from firing.
    if (down) Used(InputDevice::KeyboardMouse);

    switch (button.button) {
        case SDL_BUTTON_LEFT:
            if (leftHeld_ == down) return;
            leftHeld_ = down;
            if (down && relativeMouse_) {
                // A captured mouse has no pointer: a click only fires, whatever the hidden pointer
                // is over.
                Hold(state, InputButton::Fire1);
                // Remembers that this press took a hold on Fire1. The release gives back just that
                // hold, even if the mouse was captured or moved over a panel in between.
                mouseFiring_ = true;
            } else if (down) {
                // A finger that already has the pointer keeps it; the click can still fire and
                // still reaches the on-screen controls.
                if (!primaryFinger_ && !mouseHoldsPointer_) {
                    state.PressPointer(position, false);
                    mouseHoldsPointer_ = true;
                }
                if (!OverInterface(position)) {
                    Hold(state, InputButton::Fire1);
                    mouseFiring_ = true;
                }
                if (controls_) controls_->FingerDown(kMouseFinger, position);
            } else {
                // The pointer is moved before it is released, so the release happens where the
                // button came up and not at the last motion event.
                if (mouseHoldsPointer_) {
                    state.MovePointer(position);
                    state.ReleasePointer();
                    mouseHoldsPointer_ = false;
                }
                if (mouseFiring_) Let(state, InputButton::Fire1);
                mouseFiring_ = false;
                if (controls_) controls_->FingerUp(kMouseFinger);
            }
            break;
        // Only a flag: OnMouseMotion reads it to decide whether movement turns the view.
        case SDL_BUTTON_RIGHT: rightHeld_ = down; break;
        case SDL_BUTTON_MIDDLE:
            // A second down without an up would add a holder that no later up removes, leaving
            // Fire2 stuck.
            if (middleHeld_ == down) return;
            middleHeld_ = down;
            down ? Hold(state, InputButton::Fire2) : Let(state, InputButton::Fire2);
            break;
        default: break;
    }
}

void SdlInputFeeder::OnMouseMotion(const SDL_MouseMotionEvent& motion, InputState& state) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    // An event without travel does not count as using the mouse, so it cannot hide the touch
    // controls.
    if (motion.xrel != 0 || motion.yrel != 0) Used(InputDevice::KeyboardMouse);
    const glm::vec2 position = MouseToScreen(motion.x, motion.y);
    // With no button held the pointer still follows the mouse, as a hover, unless a finger has it.
    if (!primaryFinger_) state.MovePointer(position);
    if (leftHeld_ && controls_) controls_->FingerMove(kMouseFinger, position);
    // Summed over the frame's events and spent in WriteLook. SDL's y grows downwards, hence the
    // minus: 10 right and 4 down at 0.1 per pixel adds (1.0, -0.4).
    if (rightHeld_ || relativeMouse_)
        mouseLook_ += glm::vec2(static_cast<float>(motion.xrel), -static_cast<float>(motion.yrel)) * mouseLookPerPixel;
}

void SdlInputFeeder::OnWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    Used(InputDevice::KeyboardMouse);
    // The fractional count is used when SDL gives one, else the whole notches. Two notches at 0.1
    // add 0.2, or -0.2 when the direction is reported as flipped.
    float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    scroll_ += notches * wheelPerNotch;
}

void SdlInputFeeder::OnFinger(const SDL_TouchFingerEvent& finger, InputState& state) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 position = FingerToScreen(finger.x, finger.y);
    // An empty primaryFinger_ equals no id, so this is false while no finger has the pointer.
    const bool primary = primaryFinger_ == finger.fingerId;
    switch (finger.type) {
        case SDL_FINGERDOWN:
            Used(InputDevice::Touch);
            // The pointer is claimed only on landing. If the primary lifts while a second finger
            // is down, that second finger does not inherit it; the next one to land does.
            if (!primaryFinger_ && !mouseHoldsPointer_) {
                primaryFinger_ = finger.fingerId;
                state.PressPointer(position, true);
            }
            if (controls_) controls_->FingerDown(finger.fingerId, position);
            break;
        case SDL_FINGERMOTION:
            if (primary) state.MovePointer(position);
            if (controls_) controls_->FingerMove(finger.fingerId, position);
            break;
        default:
            // Apply sends just three kinds here, so this case is the finger lifting.
            if (primary) {
                state.MovePointer(position);
                state.ReleasePointer();
                primaryFinger_.reset();
            }
            if (controls_) controls_->FingerUp(finger.fingerId);
            break;
    }
}

// Gamepads send nothing until opened. Tests and tools run without SDL's gamepad support and feed
// the pad events themselves.
void SdlInputFeeder::OnPadAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
    if (!opened) return;
    // The added event carries a device index, while later events carry the instance id, so the pad
    // is filed under the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
    // Finds the entry if button or axis events already made one, keeping its state, and creates it
    // otherwise.
    Pad& pad = pads_[id];
    if (pad.opened) SDL_GameControllerClose(pad.opened);  // SDL counts opens; keep one
    pad.opened = opened;
}

void SdlInputFeeder::OnPadRemoved(SDL_JoystickID id, InputState& state) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) return;
    Pad& pad = found->second;
    // An unplugged pad may send no releases, so its holds are given back here, before the entry
    // that records them is erased.
    for (const PadBinding& binding : PadBindings()) {
        if (!pad.buttons.test(static_cast<std::size_t>(binding.padButton))) continue;
        if (binding.key) Let(state, *binding.key);
        if (binding.button) Let(state, *binding.button);
    }
    if (pad.fire1) Let(state, InputButton::Fire1);
    if (pad.fire2) Let(state, InputButton::Fire2);
    if (pad.opened) SDL_GameControllerClose(pad.opened);
    pads_.erase(found);
}

void SdlInputFeeder::OnPadButton(const SDL_ControllerButtonEvent& button, InputState& state) {
    if (button.button >= SDL_CONTROLLER_BUTTON_MAX) return;
    // Creates the entry on the first event, which is how a pad opened elsewhere becomes known.
    Pad& pad = pads_[button.which];
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    if (pad.buttons.test(button.button) == down) return;
    pad.buttons.set(button.button, down);
    if (down) Used(InputDevice::Gamepad);
    const PadBinding* binding = FindPadBinding(static_cast<SDL_GameControllerButton>(button.button));
    if (!binding) return;
    if (binding->key) down ? Hold(state, *binding->key) : Let(state, *binding->key);
    if (binding->button) down ? Hold(state, *binding->button) : Let(state, *binding->button);
}

void SdlInputFeeder::OnPadAxis(const SDL_ControllerAxisEvent& axis, InputState& state) {
    if (axis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    Pad& pad = pads_[axis.which];
    // The negative end reaches -32768, which divides to just under -1, so the clamp brings it back
    // into range.
    const float value = std::clamp(static_cast<float>(axis.value) / kStickRange, -1.0f, 1.0f);
    pad.axes[axis.axis] = value;

    // Turns a sliding value into a switch that acts only on crossing the threshold. At 0.5, a raw
    // 16384 pulls the trigger and 16383 lets it go; further movement on the same side changes
    // nothing.
    const auto trigger = [&](bool& pulled, InputButton button) {
        const bool now = value >= triggerThreshold;
        if (now == pulled) return;
        pulled = now;
        if (now) {
            Used(InputDevice::Gamepad);
            Hold(state, button);
        } else {
            Let(state, button);
        }
    };
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger(pad.fire1, InputButton::Fire1); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: trigger(pad.fire2, InputButton::Fire2); break;
        default:
            // A resting stick that drifts within the dead zone must not switch the device to the
            // gamepad.
            if (std::abs(value) > stickDeadZone) Used(InputDevice::Gamepad);
            break;
    }
}

void SdlInputFeeder::ReleaseEverything(InputState& state) {
    // However many holders a button had, it is released once, and its count starts again from
    // zero.
    for (std::size_t i = 0; i < buttonHolders_.size(); ++i)
        if (std::exchange(buttonHolders_[i], 0) > 0) state.ReleaseButton(static_cast<InputButton>(i));
    for (std::size_t i = 0; i < keyHolders_.size(); ++i)
        if (std::exchange(keyHolders_[i], 0) > 0) state.ReleaseKey(static_cast<Key>(i));
    // With the held records cleared, a late up for one of these keys or pad buttons finds no
    // change and is ignored.
    heldScancodes_.reset();
    for (auto& [id, pad] : pads_) {
        // Feed writes movement after this, so the axes return to rest in the same frame. A stick
        // still pushed reads as centred until its next event.
        pad.axes.fill(0.0f);
        pad.buttons.reset();
        pad.fire1 = pad.fire2 = false;
    }
    leftHeld_ = rightHeld_ = middleHeld_ = mouseFiring_ = false;
    if (mouseHoldsPointer_ || primaryFinger_) state.ReleasePointer();
    mouseHoldsPointer_ = false;
    primaryFinger_.reset();
    if (controls_) controls_->LiftAllFingers();
}

void SdlInputFeeder::WriteMovement(InputState& state) {
    // Keys and the D-pad are switches: any number held one way is one full push that way, so W
    // with Up, against S, still stops. Sticks add on top.
    glm::vec2 ahead(0.0f);
    glm::vec2 behind(0.0f);
    const auto press = [&](glm::vec2 move) {
        // Largest and smallest are taken per component, so two keys for the same way give 1 and
        // not 2, while opposite ways land in separate vectors and cancel in the sum.
        ahead = glm::max(ahead, move);
        behind = glm::min(behind, move);
    };
    glm::vec2 sticks(0.0f);
    for (const KeyBinding& binding : KeyBindings())
        if (heldScancodes_.test(binding.scancode)) press(binding.move);
    for (const auto& [id, pad] : pads_) {
        for (const PadBinding& binding : PadBindings())
            if (pad.buttons.test(static_cast<std::size_t>(binding.padButton))) press(binding.move);
        // SDL's sticks point down for positive y; the game's forward is up.
        sticks += ApplyDeadZone({pad.axes[SDL_CONTROLLER_AXIS_LEFTX], -pad.axes[SDL_CONTROLLER_AXIS_LEFTY]}, stickDeadZone);
    }
    // A key's 1 plus a stick's 0.7 the same way is cut back to 1. Each axis is limited on its own,
    // so a diagonal may reach (1, 1).
    const glm::vec2 move = glm::clamp(ahead + behind + sticks, glm::vec2(-1.0f), glm::vec2(1.0f));
    // Written only on a change, so the on-screen joystick keeps the axes while no key is touched.
    if (move.x != move_.x) state.SetAxis(InputAxis::Horizontal, move.x);
    if (move.y != move_.y) state.SetAxis(InputAxis::Vertical, move.y);
    // Kept even when nothing was written, as the value the next frame is compared with.
    move_ = move;
}

// Mouse travel is already a distance and is used as it is; a stick is a speed and is scaled by
// time. At 60 per second, a 0.02 second frame multiplies it by 1.2. Unscaled time keeps the
// turning rate apart from the game's time scale.
void SdlInputFeeder::WriteLook(InputState& state, float unscaledDelta) {
    glm::vec2 look = mouseLook_;
    for (const auto& [id, pad] : pads_)
        look += ApplyDeadZone({pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], -pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]}, stickDeadZone) *
                (stickLookPerSecond * unscaledDelta);
    AddThisFrame(state, InputAxis::MouseX, look.x);
    AddThisFrame(state, InputAxis::MouseY, look.y);
    AddThisFrame(state, InputAxis::MouseScrollWheel, scroll_);
    // Spent for this frame; left in place, the view would go on turning after the mouse stopped.
    mouseLook_ = glm::vec2(0.0f);
    scroll_ = 0.0f;
}

void SdlInputFeeder::Hold(InputState& state, InputButton button) {
    if (buttonHolders_[static_cast<std::size_t>(button)]++ == 0) state.PressButton(button);
}

void SdlInputFeeder::Let(InputState& state, InputButton button) {
    int& holders = buttonHolders_[static_cast<std::size_t>(button)];
    // A count of zero stays zero, so an extra Let neither goes negative nor sends a second
    // release.
    if (holders > 0 && --holders == 0) state.ReleaseButton(button);
}

void SdlInputFeeder::Hold(InputState& state, Key key) {
    if (keyHolders_[static_cast<std::size_t>(key)]++ == 0) state.PressKey(key);
}

void SdlInputFeeder::Let(InputState& state, Key key) {
    int& holders = keyHolders_[static_cast<std::size_t>(key)];
    if (holders > 0 && --holders == 0) state.ReleaseKey(key);
}

void SdlInputFeeder::Used(InputDevice device) {
    if (controls_) controls_->DeviceUsed(device);
}

// Mouse events come in window units from the top-left, whole units; the input layer wants screen
// pixels from the bottom-left, which are the Screen's DPI scale to a unit. A unit's centre stands
// for it, so row 0 is just under the top edge.
glm::vec2 SdlInputFeeder::MouseToScreen(int x, int y) const {
    // With a height of 1440 pixels and a scale of 2, row 0 gives 1440 - 0.5 * 2 = 1439.
    const float scale = pixelsPerWindowUnit_;
    return {(static_cast<float>(x) + 0.5f) * scale, screen_.y - (static_cast<float>(y) + 0.5f) * scale};
}

// Touches come as fractions of the window, top-left.
glm::vec2 SdlInputFeeder::FingerToScreen(float x, float y) const { return {x * screen_.x, (1.0f - y) * screen_.y}; }

bool SdlInputFeeder::OverInterface(glm::vec2 position) const {
    // With no engine or no interface system nothing can cover the position, so the answer is false
    // and the click fires.
    const Engine* engine = Engine::CurrentOrNull();
    const UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
    return ui && ui->Raycast(position) != nullptr;
}

}  // namespace hh
