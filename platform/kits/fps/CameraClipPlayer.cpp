/*
 * Plays one clip at a time by sampling its keys against game time and sending the rates to
 * onSample. Play only records the index and start time; the first sample goes out at the next
 * Update.
 */
#include "platform/kits/fps/CameraClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace hh {

void CameraClipPlayer::Update() {
    if (playing_ < 0) return;
    if (playing_ >= static_cast<int>(clips.size())) {
        Stop();
        return;
    }
    const CameraClip& clip = clips[static_cast<std::size_t>(playing_)];
    const float t = Time::GameTime() - startTime_;
    // Testing the length first also keeps a zero-length clip from reaching the division below.
    if (t >= clip.length || clip.keys.empty()) {
        Stop();
        return;
    }
    glm::vec3 rates = clip.keys.front();
    if (clip.keys.size() > 1) {
        // Five keys over 2 seconds at t = 0.75 give 1.5, halfway between keys 1 and 2.
        const float at = std::clamp(t / clip.length, 0.0f, 1.0f) * static_cast<float>(clip.keys.size() - 1);
        const std::size_t index = std::min(static_cast<std::size_t>(at), clip.keys.size() - 2);
        const float blend = at - static_cast<float>(index);
        rates = clip.keys[index] + (clip.keys[index + 1] - clip.keys[index]) * blend;
    }
    onSample.Invoke(rates);
}

bool CameraClipPlayer::Play(std::string_view name) {
    const auto found = std::ranges::find(clips, name, &CameraClip::name);
    if (found == clips.end()) return false;
    playing_ = static_cast<int>(found - clips.begin());
    startTime_ = Time::GameTime();
    return true;
}

void CameraClipPlayer::Stop() {
    if (playing_ < 0) return;
    // Cleared before the call, so a listener may start another clip from it.
    playing_ = -1;
    onSample.Invoke(glm::vec3(0.0f));
}

}  // namespace hh
