#include "platform/input/devices/OnScreenControls.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/input/devices/OnScreenControlsGroup.h"
#include "platform/settings/Settings.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace hh {
namespace {

// Look and zoom are this frame's movement: what the controls give adds to what other devices gave.
void AddThisFrame(InputState& state, InputAxis axis, float amount) {
    if (amount != 0.0f) state.TapAxis(axis, state.Axis(axis).raw + amount);
}

}  // namespace

TouchControlsMode OnScreenControls::ModeFromSettings() {
    switch (Settings::GetInt(kModeSetting, -1)) {
        case 1: return TouchControlsMode::Always;
        case 0: return TouchControlsMode::Never;
        default: return TouchControlsMode::Automatic;
    }
}

InputDevice OnScreenControls::DefaultDevice() {
#if defined(__ANDROID__)
    return InputDevice::Touch;
#else
    return InputDevice::KeyboardMouse;
#endif
}

OnScreenControls::OnScreenControls(InputDevice firstDevice) : lastDevice_(firstDevice) {}

void OnScreenControls::FingerDown(FingerId finger, glm::vec2 position) {
    queued_.push_back({FingerEvent::Kind::Down, finger, position});
}

void OnScreenControls::FingerMove(FingerId finger, glm::vec2 position) {
    queued_.push_back({FingerEvent::Kind::Move, finger, position});
}

void OnScreenControls::FingerUp(FingerId finger) { queued_.push_back({FingerEvent::Kind::Up, finger, {}}); }

void OnScreenControls::LiftAllFingers() { queued_.push_back({FingerEvent::Kind::LiftAll, 0, {}}); }

void OnScreenControls::DeviceUsed(InputDevice device) {
    if (device == lastDevice_) return;
    lastDevice_ = device;
    ApplyVisibility();
}

bool OnScreenControls::Shown() const {
    switch (ModeFromSettings()) {
        case TouchControlsMode::Always: return true;
        case TouchControlsMode::Never: return false;
        case TouchControlsMode::Automatic: break;
    }
    return lastDevice_ == InputDevice::Touch;
}

void OnScreenControls::Feed(InputState& state, const Clock&) {
    // Every frame rather than on changes only: the setting may change in a menu, and a newly loaded
    // scene brings groups of its own.
    ApplyVisibility();
    for (const FingerEvent& event : queued_) Route(event);
    queued_.clear();
    Write(state);
}

void OnScreenControls::ApplyVisibility() {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const bool shown = Shown();
    for (OnScreenControlsGroup* group : engine->FindObjectsOfType<OnScreenControlsGroup>(true))
        if (group->gameObject().ActiveSelf() != shown) group->gameObject().SetActive(shown);
}

void OnScreenControls::Route(const FingerEvent& event) {
    const auto lift = [this](std::vector<Finger>::iterator finger) {
        if (OnScreenControl* control = finger->control.Get()) {
            control->FingerUp(finger->id);
            touched_.emplace_back(control);
        }
        fingers_.erase(finger);
    };
    const auto found = std::ranges::find(fingers_, event.finger, &Finger::id);

    switch (event.kind) {
        case FingerEvent::Kind::Down: {
            if (found != fingers_.end()) lift(found);  // a device that lost an up: start the finger afresh
            OnScreenControl* control = ControlAt(event.position);
            fingers_.push_back({event.finger, Ref<OnScreenControl>(control)});
            if (control) {
                control->FingerDown(event.finger, event.position);
                touched_.emplace_back(control);
            }
            break;
        }
        case FingerEvent::Kind::Move:
            if (found != fingers_.end())
                if (OnScreenControl* control = found->control.Get()) control->FingerMove(event.finger, event.position);
            break;
        case FingerEvent::Kind::Up:
            if (found != fingers_.end()) lift(found);
            break;
        case FingerEvent::Kind::LiftAll:
            while (!fingers_.empty()) lift(fingers_.begin());
            break;
    }
}

OnScreenControl* OnScreenControls::ControlAt(glm::vec2 position) const {
    const Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const UiSystem* ui = engine->GetSystem<UiSystem>();
    if (ui) {
        if (const GameObject* hit = ui->Raycast(position)) {
            // The hit may be a part of the control, such as the joystick's knob.
            for (const Transform* t = &hit->transform; t; t = t->Parent()) {
                OnScreenControl* control = t->gameObject().GetComponent<OnScreenControl>();
                if (control && control->Enabled()) return control;
                if (RootCanvasOn(t->gameObject())) break;
            }
            return nullptr;  // another part of the interface is on top: the finger is its
        }
    }
    // Without a raycaster every control is looked for by its rectangle; the one created last is
    // drawn over the others.
    OnScreenControl* found = nullptr;
    for (OnScreenControl* control : engine->FindObjectsOfType<OnScreenControl>()) {
        if (!control->Enabled() || (ui && !control->TakesUncoveredFingers())) continue;
        const RectTransform* rect = control->GetComponent<RectTransform>();
        if (rect && rect->ScreenRect().Contains(position)) found = control;
    }
    return found;
}

void OnScreenControls::Write(InputState& state) {
    for (const Finger& finger : fingers_)
        if (finger.control) touched_.push_back(finger.control);
    ControlOutput output;
    std::vector<OnScreenControl*> asked;
    for (const Ref<OnScreenControl>& ref : touched_) {
        OnScreenControl* control = ref.Get();
        if (!control || std::ranges::find(asked, control) != asked.end()) continue;
        asked.push_back(control);
        control->TakeOutput(output);
    }
    touched_.clear();

    for (std::size_t i = 0; i < kInputButtonCount; ++i) {
        const auto button = static_cast<InputButton>(i);
        if (output.held[i] && !holding_[i]) state.PressButton(button);
        if (!output.held[i] && holding_[i]) state.ReleaseButton(button);
        if (!output.held[i] && !holding_[i] && output.wentDown[i]) {
            // On and off between two frames: down and up in this one, as a tap that quick should be.
            state.PressButton(button);
            state.ReleaseButton(button);
        }
        holding_[i] = output.held[i];
    }

    // The axes are written only when the controls change them, so a keyboard held meanwhile keeps them.
    const glm::vec2 move = glm::clamp(output.move, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (move.x != move_.x) state.SetAxis(InputAxis::Horizontal, move.x);
    if (move.y != move_.y) state.SetAxis(InputAxis::Vertical, move.y);
    move_ = move;

    AddThisFrame(state, InputAxis::MouseX, output.look.x);
    AddThisFrame(state, InputAxis::MouseY, output.look.y);
    AddThisFrame(state, InputAxis::MouseScrollWheel, output.scroll);
}

}  // namespace hh
