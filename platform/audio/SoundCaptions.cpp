#include "platform/audio/SoundCaptions.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace hh {
namespace {

// Nearer than this (across the floor) a sound has no side worth naming.
constexpr float kOnTopOfTheListener = 0.25f;
// A sound pulled at least half way into the listener's head is heard as 2D.
constexpr float kLeastSpatialBlend = 0.5f;

}  // namespace

std::string_view DirectionWord(SoundDirection direction) {
    switch (direction) {
        case SoundDirection::Ahead: return "ahead";
        case SoundDirection::Right: return "right";
        case SoundDirection::Behind: return "behind";
        case SoundDirection::Left: return "left";
        case SoundDirection::None: break;
    }
    return "";
}

SoundDirection DirectionFrom(const ListenerPose& listener, const glm::vec3& position) {
    // OpenAL's frame: +X right, -Z ahead; the height of the sound does not change its side.
    const glm::vec3 local = listener.ToListener(position);
    if (std::hypot(local.x, local.z) < kOnTopOfTheListener) return SoundDirection::None;
    const float degrees = std::atan2(local.x, -local.z) * 57.29578f;
    if (std::abs(degrees) <= 45.0f) return SoundDirection::Ahead;
    if (std::abs(degrees) >= 135.0f) return SoundDirection::Behind;
    return degrees > 0.0f ? SoundDirection::Right : SoundDirection::Left;
}

void SoundCaptions::SetText(std::string clipName, std::string text, bool placedOnly) {
    if (text.empty()) texts_.erase(clipName);
    else texts_[std::move(clipName)] = {std::move(text), placedOnly};
}

void SoundCaptions::Hear(const std::vector<HeardVoice>& voices, const ListenerPose& listener, double seconds) {
    for (Line& line : lines_) line.sinceHeard += std::max(seconds, 0.0);
    std::vector<bool> heardNow(lines_.size(), false);
    for (const HeardVoice& voice : voices) {
        if (!voice.clip || voice.loudness < kLeastLoudness) continue;
        const auto caption = texts_.find(voice.clip->Name());
        if (caption == texts_.end()) continue;
        const bool placed = voice.spatialBlend >= kLeastSpatialBlend;
        if (caption->second.placedOnly && !placed) continue;
        const std::string* text = &caption->second.text;
        const SoundDirection direction = placed ? DirectionFrom(listener, voice.position) : SoundDirection::None;
        auto line = std::ranges::find(lines_, *text, &Line::text);
        if (line == lines_.end()) {
            lines_.push_back({*text, direction, voice.loudness, 0.0});
            heardNow.push_back(true);
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(line - lines_.begin());
        // The first voice this step sets the line; a louder one of the same text takes it over.
        if (!heardNow[index] || voice.loudness > line->loudness) {
            line->direction = direction;
            line->loudness = voice.loudness;
        }
        line->sinceHeard = 0.0;
        heardNow[index] = true;
    }
    std::erase_if(lines_, [](const Line& line) { return line.sinceHeard > kLingerSeconds; });
    while (lines_.size() > kMaxLines) {
        // Heard longest ago; of those heard as lately, the quietest.
        const auto stalest = std::ranges::max_element(lines_, [](const Line& a, const Line& b) {
            return a.sinceHeard != b.sinceHeard ? a.sinceHeard < b.sinceHeard : a.loudness > b.loudness;
        });
        lines_.erase(stalest);
    }
}

}  // namespace hh
