#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventHook.h"

namespace hh {

// A camera animation: the view's turn rates (x pitch, y yaw, z roll) over `length` seconds, as
// keys spaced evenly from the start to the end and blended in between.
struct CameraClip {
    std::string name;
    float length = 1.0f;
    std::vector<glm::vec3> keys;
};

// Plays camera clips on the camera's object, one at a time, in game time: every frame of a clip
// onSample hands its rates to whoever drives the view with them; the last frame hands zeros.
class CameraClipPlayer : public Component {
public:
    std::vector<CameraClip> clips;
    EventHook<const glm::vec3&> onSample;

    void Update() override;

    // False when no clip has that name.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_ >= 0; }

private:
    int playing_ = -1;  // an index, so the clip list may change while a clip plays
    float startTime_ = 0.0f;
};

}  // namespace hh
