#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace hh {

class AudioDevice;

enum class AudioRolloffMode {
    Logarithmic,  // min / distance: full volume up to the minimum distance, then falling off
    Linear,       // full volume at the minimum distance, silent at the maximum distance
};

// Where a voice is heard, in the listener's frame (+X right, +Y up, -Z ahead, as OpenAL has it).
// The origin is inside the listener's head: a 2D sound.
struct VoicePlacement {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

// One sounding channel: a clip played once or looped. On a mixing device it is an OpenAL source and
// its position and state come from the mixer; without one (silent output, no audio system, or
// OpenAL out of sources) it keeps them itself, advanced by Advance, so that game logic sees the
// same clip lengths, positions and playing states either way.
class Voice {
public:
    // `device` may be null: a software voice.
    explicit Voice(std::shared_ptr<AudioDevice> device);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Starts `clip` from its beginning, restarting it if it was already playing. A null clip stops.
    void Play(AudioClipPtr clip);
    void Stop();
    void Pause();
    void Resume();

    bool IsPlaying() const;
    bool IsPaused() const;
    const AudioClipPtr& Clip() const { return clip_; }
    // Seconds into the clip; 0 when stopped.
    float Time() const;
    // Seeks a playing or paused voice, clamped into the clip; a stopped one ignores it.
    void SetTime(float seconds);

    void SetLoop(bool loop);
    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetPlacement(const VoicePlacement& placement);

    // Moves a software voice on by `seconds` of real time; a mixed voice ignores it (its mixer keeps
    // the time).
    void Advance(double seconds);
    // Whether the mixer plays the current clip (else it is tracked in software).
    bool Mixed() const { return mixing_; }

private:
    enum class State { Stopped, Playing, Paused };

    bool Bind() const;
    void Detach();

    std::shared_ptr<AudioDevice> device_;
    unsigned int source_ = 0;
    AudioClipPtr clip_;
    bool mixing_ = false;  // the clip is attached to source_
    bool loop_ = false;
    float pitch_ = 1.0f;
    // Software tracking, used when source_ is 0.
    State state_ = State::Stopped;
    double position_ = 0.0;
};

}  // namespace hh
