#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh {

// A frame-rate read-out at the top left: "16.6667 ms" over "60 fps", measured over quarter
// seconds of real time (so it goes on while the game is paused) and empty until the first quarter
// second has passed. A level shows it when the developer setting "ShowFps" is 1.
class ShowFps : public Component {
public:
    static constexpr const char* kSettingKey = "ShowFps";

    void Start() override;
    void Update() override;
    void OnGUI() override;

    const std::string& Text() const { return fpsText; }

    // "0.####" and "0.#": at least one whole digit, up to four (one) decimals, no trailing zeros.
    static std::string FormatMilliseconds(float ms);
    static std::string FormatRate(float fps);

private:
    int frames = 0;
    float timeNow = 0.0f;
    float updateInterval = 0.25f;
    float lastInterval = 0.0f;
    float fps = 0.0f;
    std::string fpsText;
};

}  // namespace hh
