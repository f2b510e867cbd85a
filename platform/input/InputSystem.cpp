/*
 * Builds one set of input answers per frame from two sources: feeders, which write straight into
 * the shared state, and calls such as Press or SetAxis, which only queue events. Poll joins them
 * between BeginFrame and EndFrame, and the frame counter it remembers turns repeated calls in a
 * frame into no-ops. Named buttons and axes are resolved when the call is made, so the queue holds
 * enum values and an unknown name never reaches it.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputScriptPlayer.h"

namespace hh {

void InputSystem::Poll() {
    const Engine* engine = Engine::CurrentOrNull();
    // Without a current engine there is no frame to open: queued events stay queued and the state
    // keeps its last answers.
    if (!engine) return;
    const Clock& clock = engine->GetClock();
    if (clock.frameCount == polledFrame_) return;
    // Marked before the feeders run, so a Poll made from inside a Feed returns at once instead of
    // opening the frame again.
    polledFrame_ = clock.frameCount;

    state_.BeginFrame();
    // Feed must not call AddFeeder: growing the vector would invalidate this loop's iterators.
    for (const auto& feeder : feeders_) feeder->Feed(state_, clock);
    // Only after feeding, so a feeder that finishes this frame still gets its last changes in.
    std::erase_if(feeders_, [](const auto& feeder) { return feeder->Finished(); });
    for (const InputEvent& event : queued_) event.ApplyTo(state_);
    queued_.clear();
    state_.EndFrame(static_cast<float>(clock.unscaledDeltaTime));
}

ScreenPointer InputSystem::CurrentPointer() {
    Poll();
    const PointerState& pointer = state_.Pointer();
    return {.position = pointer.position,
            .held = pointer.control.held,
            .down = pointer.control.down,
            .up = pointer.control.up,
            .scroll = state_.Axis(InputAxis::MouseScrollWheel).raw};
}

// The reference survives growth of the list, which holds pointers, but dies in the Poll that finds
// the feeder finished.
InputFeeder& InputSystem::AddFeeder(std::unique_ptr<InputFeeder> feeder) {
    feeders_.push_back(std::move(feeder));
    return *feeders_.back();
}

void InputSystem::AddScript(InputScript script) { AddFeeder(std::make_unique<InputScriptPlayer>(std::move(script))); }

bool InputSystem::ScriptRunning() const {
    for (const auto& feeder : feeders_)
        if (dynamic_cast<const InputScriptPlayer*>(feeder.get()) && !feeder->Finished()) return true;
    return false;
}

void InputSystem::Press(std::string_view button) {
    if (const auto b = FindButton(button)) Queue({.kind = InputEvent::Kind::PressButton, .button = *b});
}

void InputSystem::Release(std::string_view button) {
    if (const auto b = FindButton(button)) Queue({.kind = InputEvent::Kind::ReleaseButton, .button = *b});
}

void InputSystem::Tap(std::string_view button) {
    if (const auto b = FindButton(button)) Queue({.kind = InputEvent::Kind::TapButton, .button = *b});
}

void InputSystem::SetAxis(std::string_view axis, float value) {
    if (const auto a = FindAxis(axis)) Queue({.kind = InputEvent::Kind::SetAxis, .axis = *a, .value = value});
}

void InputSystem::TapAxis(std::string_view axis, float value) {
    if (const auto a = FindAxis(axis)) Queue({.kind = InputEvent::Kind::TapAxis, .axis = *a, .value = value});
}

void InputSystem::PressKey(Key key) { Queue({.kind = InputEvent::Kind::PressKey, .key = key}); }
void InputSystem::ReleaseKey(Key key) { Queue({.kind = InputEvent::Kind::ReleaseKey, .key = key}); }
void InputSystem::TapKey(Key key) { Queue({.kind = InputEvent::Kind::TapKey, .key = key}); }

void InputSystem::PointerDown(glm::vec2 position) { Queue({.kind = InputEvent::Kind::PressPointer, .position = position}); }
void InputSystem::PointerMove(glm::vec2 position) { Queue({.kind = InputEvent::Kind::MovePointer, .position = position}); }
void InputSystem::PointerUp() { Queue({.kind = InputEvent::Kind::ReleasePointer}); }
void InputSystem::TapPointer(glm::vec2 position) { Queue({.kind = InputEvent::Kind::TapPointer, .position = position}); }

void InputSystem::SetPointerCaptured(bool captured) {
    if (captured == pointerCaptured_) return;
    pointerCaptured_ = captured;
    // Only changes are passed on, so a feeder added while the pointer is captured hears nothing
    // until the next change.
    for (const std::unique_ptr<InputFeeder>& feeder : feeders_) feeder->OnPointerCaptured(captured);
}

std::optional<InputButton> InputSystem::FindButton(std::string_view name) const {
    const auto button = InputButtonFromName(name);
    if (!button) WarnUnknown("button", name, InputButtonNameList());
    return button;
}

std::optional<InputAxis> InputSystem::FindAxis(std::string_view name) const {
    const auto axis = InputAxisFromName(name);
    if (!axis) WarnUnknown("axis", name, InputAxisNameList());
    return axis;
}

void InputSystem::WarnUnknown(std::string_view what, std::string_view name, std::string_view known) const {
    // The kind is part of the key, so the same unknown name used as a button and as an axis warns
    // once for each.
    std::string key = std::string(what) + ":" + std::string(name);
    if (!warned_.insert(std::move(key)).second) return;
    Log::Warning("Input " + std::string(what) + " '" + std::string(name) + "' is not defined; known: " + std::string(known));
}

}  // namespace hh
