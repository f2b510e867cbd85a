/*
 * Turns one queued change into calls on the input state, and into the words that name it in the
 * log. ApplyTo picks the call from the event's kind and reads just the fields that kind uses.
 * Resizing goes to the current Screen and the two life cycle kinds to the current AppLifecycle,
 * with a warning when there is none. Describe switches over the same kinds, so a new kind needs a
 * case in both.
 */
#include "platform/input/InputEvent.h"

#include <cstdio>

#include "platform/core/AppLifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputState.h"

namespace hh {
namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1280 gives "1280",
// but 1234567 gives "1.23457e+06".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Point(glm::vec2 p) { return Number(p.x) + " " + Number(p.y); }

}  // namespace

void InputEvent::ApplyTo(InputState& state) const {
    switch (kind) {
        case Kind::PressButton: state.PressButton(button); break;
        case Kind::ReleaseButton: state.ReleaseButton(button); break;
        case Kind::TapButton: state.TapButton(button); break;
        case Kind::PressKey: state.PressKey(key); break;
        case Kind::ReleaseKey: state.ReleaseKey(key); break;
        case Kind::TapKey: state.TapKey(key); break;
        case Kind::SetAxis: state.SetAxis(axis, value); break;
        case Kind::TapAxis: state.TapAxis(axis, value); break;
        // No isTouch is passed, so its default of true holds and TouchCount answers 1 while this
        // press lasts.
        case Kind::PressPointer: state.PressPointer(position); break;
        case Kind::MovePointer: state.MovePointer(position); break;
        case Kind::ReleasePointer: state.ReleasePointer(); break;
        case Kind::TapPointer: state.TapPointer(position); break;
        case Kind::ResizeScreen:
            if (Screen* screen = Screen::Current()) screen->RequestResize(size);
            else Log::Warning("No screen to resize: the engine has no Screen");
            break;
        case Kind::EnterBackground:
            // Runs whether or not there is an AppLifecycle. Controls that were held get their up
            // edge in this frame, and EnterForeground does not press them again.
            state.ReleaseEverything();
            if (AppLifecycle* lifecycle = AppLifecycle::Current()) lifecycle->EnterBackground();
            else Log::Warning("No app life cycle to send the app into the background");
            break;
        case Kind::EnterForeground:
            if (AppLifecycle* lifecycle = AppLifecycle::Current()) lifecycle->EnterForeground();
            else Log::Warning("No app life cycle to bring the app back");
            break;
    }
}

std::string InputEvent::Describe() const {
    const std::string buttonName(InputButtonName(button));
    const std::string keyName(KeyName(key));
    const std::string axisName(InputAxisName(axis));
    switch (kind) {
        case Kind::PressButton: return "press " + buttonName;
        case Kind::ReleaseButton: return "release " + buttonName;
        case Kind::TapButton: return "tap " + buttonName;
        case Kind::PressKey: return "press key " + keyName;
        case Kind::ReleaseKey: return "release key " + keyName;
        case Kind::TapKey: return "tap key " + keyName;
        case Kind::SetAxis: return "axis " + axisName + " " + Number(value);
        case Kind::TapAxis: return "tap axis " + axisName + " " + Number(value);
        case Kind::PressPointer: return "press pointer " + Point(position);
        case Kind::MovePointer: return "move pointer " + Point(position);
        case Kind::ReleasePointer: return "release pointer";
        case Kind::TapPointer: return "tap pointer " + Point(position);
        case Kind::ResizeScreen: return "resize " + Point(size);
        case Kind::EnterBackground: return "background";
        case Kind::EnterForeground: return "foreground";
    }
    // Reached only if kind holds a value outside the enum, since every listed kind returns above.
    return "?";
}

}  // namespace hh
