/*
 * Creates the two feeders, registers them in feeding order and returns references to both.
 */
#include "platform/input/devices/DeviceInput.h"

#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/input/devices/OnScreenControls.h"
#include "platform/input/devices/SdlInputFeeder.h"

namespace hh {

DeviceInput AddDeviceInput(InputSystem& input) {
    auto onScreen = std::make_unique<OnScreenControls>();
    // Taken before the move below empties onScreen; the SDL feeder needs this address too.
    OnScreenControls& controls = *onScreen;
    auto& sdl = static_cast<SdlInputFeeder&>(input.AddFeeder(std::make_unique<SdlInputFeeder>(&controls)));
    input.AddFeeder(std::move(onScreen));
    return {sdl, controls};
}

}  // namespace hh
