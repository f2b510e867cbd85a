#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Screen.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputFeeder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

namespace hh {

// Owns the input state of one engine. At the start of every frame it opens the state (clearing
// last frame's down/up edges), lets every feeder write this frame's changes, applies the calls
// made on it since the last frame, and closes the state; the whole frame then reads the same
// answers. Input is taken in once per frame, however often Poll is called.
//
// It is also the screen's pointer source: the canvas learns from Screen::Pointer() where the
// pointer is, without knowing of this system. Positions are on the Screen's pixels.
class InputSystem : public EngineSystem, public PointerSource {
public:
    void OnInput() override { Poll(); }
    // Takes in this frame's input if that has not happened yet. Systems that read input in their
    // own OnInput call it first, so the order in which systems were added does not matter.
    void Poll();

    const InputState& State() const { return state_; }
    // Polls, then answers this frame's primary pointer.
    ScreenPointer CurrentPointer() override;

    InputFeeder& AddFeeder(std::unique_ptr<InputFeeder> feeder);
    void AddScript(InputScript script);
    // True while some script still has steps to play.
    bool ScriptRunning() const;

    // Changes that take effect when the next frame takes in input, after the feeders'. An unknown
    // button or axis name is reported once and ignored.
    void Press(std::string_view button);
    void Release(std::string_view button);
    void Tap(std::string_view button);  // down in the next frame, up in the one after
    void SetAxis(std::string_view axis, float value);
    void TapAxis(std::string_view axis, float value);  // that value for one frame, then back
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TapKey(Key key);
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp();
    void TapPointer(glm::vec2 position);

    // While captured the mouse has no pointer on screen and every movement turns the view; each
    // feeder hears of every change. Not captured at first.
    void SetPointerCaptured(bool captured);
    bool PointerCaptured() const { return pointerCaptured_; }

    // Name lookups for the Input façade: an unknown name gets one warning naming it, per engine.
    std::optional<InputButton> FindButton(std::string_view name) const;
    std::optional<InputAxis> FindAxis(std::string_view name) const;

private:
    void Queue(InputEvent event) { queued_.push_back(event); }
    void WarnUnknown(std::string_view what, std::string_view name, std::string_view known) const;

    InputState state_;
    std::vector<std::unique_ptr<InputFeeder>> feeders_;
    std::vector<InputEvent> queued_;
    std::int64_t polledFrame_ = -1;
    bool pointerCaptured_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace hh
