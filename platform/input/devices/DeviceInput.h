#pragma once

namespace hh {

class InputSystem;
class OnScreenControls;
class SdlInputFeeder;

// The devices of a real run, added to the input system in the order they must feed: the SDL feeder
// first, since it hands the frame's fingers to the on-screen controls, which then act on them in
// the same frame. Both live as long as the input system.
struct DeviceInput {
    SdlInputFeeder& sdl;
    OnScreenControls& onScreen;
};

DeviceInput AddDeviceInput(InputSystem& input);

}  // namespace hh
