#pragma once

namespace hh {

class InputState;
struct Clock;

// A source of input: a device (keyboard, mouse, touch screen, gamepad, on-screen controls) or a
// script. Each frame the input system opens the state and asks every feeder, in the order they
// were added, to write what happened since the last frame.
class InputFeeder {
public:
    virtual ~InputFeeder() = default;

    virtual void Feed(InputState& state, const Clock& clock) = 0;
    // A feeder with nothing more to give is dropped after its last Feed.
    virtual bool Finished() const { return false; }
    // The game took the pointer (a level played with the mouse turning the view) or gave it back;
    // a device with a mouse hides and holds its pointer while taken.
    virtual void OnPointerCaptured(bool /*captured*/) {}
};

}  // namespace hh
