#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioListener.h"

namespace hh {

struct HeardVoice;

// Where a sound comes from, seen from the listener: within 45 degrees of straight ahead or behind,
// else to one side. None for a sound in the listener's head (a 2D sound) or on top of it.
enum class SoundDirection { None, Ahead, Right, Behind, Left };

// "ahead", "right", "behind", "left"; "" for None.
std::string_view DirectionWord(SoundDirection direction);
SoundDirection DirectionFrom(const ListenerPose& listener, const glm::vec3& position);

// Captions for the sounds that carry meaning: a text per clip name, given by the game, and the lines
// to show now, from what the listener hears. A captioned clip heard at least kLeastLoudness loud
// shows its text with the direction it comes from; the line stays while the sound goes on and
// kLingerSeconds after, long enough to be read. A text heard again (the next footstep, a second
// zombie) keeps its one line, pointing at the loudest of them; at most kMaxLines show, the ones
// heard longest ago giving way (of those heard as lately, the quietest). Time is the audio's, real seconds: a paused game still tells what
// it sounds.
class SoundCaptions {
public:
    static constexpr float kLeastLoudness = 0.1f;
    static constexpr double kLingerSeconds = 2.5;
    static constexpr std::size_t kMaxLines = 3;

    struct Line {
        std::string text;
        SoundDirection direction = SoundDirection::None;
        float loudness = 0.0f;
        double sinceHeard = 0.0;  // seconds since the sound was last heard
    };

    // An empty text takes the clip's caption away. A caption `placedOnly` shows for the clip heard
    // from a place in the world, never inside the listener's head: a clip the player's own body
    // plays too (a breath) is captioned only when someone else's.
    void SetText(std::string clipName, std::string text, bool placedOnly = false);

    // One audio step of `seconds`: what sounds now, heard from `listener`.
    void Hear(const std::vector<HeardVoice>& voices, const ListenerPose& listener, double seconds);
    void Clear() { lines_.clear(); }
    // Oldest first.
    const std::vector<Line>& Lines() const { return lines_; }

private:
    struct Caption {
        std::string text;
        bool placedOnly = false;
    };
    std::map<std::string, Caption, std::less<>> texts_;
    std::vector<Line> lines_;
};

}  // namespace hh
