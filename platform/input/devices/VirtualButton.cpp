#include "platform/input/devices/VirtualButton.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hh {

// Checks the name as soon as the scene loads, so a misspelt button is reported before anyone presses it.
void VirtualButton::Awake() { Resolved(); }

void VirtualButton::FingerDown(FingerId finger, glm::vec2) {
    if (std::ranges::find(fingers_, finger) != fingers_.end()) return;
    if (fingers_.empty()) wentDown_ = true;
    fingers_.push_back(finger);
}

void VirtualButton::FingerUp(FingerId finger) { std::erase(fingers_, finger); }

void VirtualButton::TakeOutput(ControlOutput& output) {
    const std::optional<InputButton> target = Resolved();
    if (target) {
        const auto index = static_cast<std::size_t>(*target);
        output.held[index] = output.held[index] || Pressed();
        output.wentDown[index] = output.wentDown[index] || wentDown_;
    }
    wentDown_ = false;
}

// The name is a public field a scene may change at any time; it is looked up again only when it did.
std::optional<InputButton> VirtualButton::Resolved() {
    if (checked_ && button == checkedName_) return resolved_;
    checked_ = true;
    checkedName_ = button;
    resolved_ = InputButtonFromName(button);
    if (!resolved_)
        Log::Warning(DisplayName() + ": no input button is called '" + button + "'; known: " +
                     std::string(InputButtonNameList()));
    return resolved_;
}

}  // namespace hh
