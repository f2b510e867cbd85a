/*
 * Plays one clip at a time, either on an OpenAL source or by keeping position and state itself.
 * mixing_ decides which: Play sets it only when the device has a buffer for the clip, so a voice
 * that owns a source may still be tracked in software. Bind comes before work on the source and
 * fails when there is none. Advance moves the software position on and ends or wraps the clip.
 */
#include "platform/audio/Voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"

namespace hh {
namespace {

// OpenAL's inverse model divides by the reference distance.
constexpr float kMinReferenceDistance = 0.001f;

}  // namespace

Voice::Voice(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_ || !device_->Mixes() || !device_->Bind()) return;
    // Clears any earlier error, so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        // With source_ at 0 Bind fails from here on, which leaves the voice to software tracking.
        source_ = 0;
        device_->WarnOnce("OpenAL has no free sources left; further sounds are tracked but not heard");
        return;
    }
    // Placements arrive in the listener's frame, so OpenAL must not subtract the listener's
    // position again.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
}

Voice::~Voice() {
    if (source_ && Bind()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
}

bool Voice::Bind() const { return source_ != 0 && device_->Bind(); }

// Stops before letting go of the buffer, since OpenAL refuses to change the buffer of a playing or
// paused source.
void Voice::Detach() {
    if (Bind()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    mixing_ = false;
}

void Voice::Play(AudioClipPtr clip) {
    if (!clip) {
        Stop();
        return;
    }
    // The same clip keeps its buffer and its mixing_ choice; only a new clip asks the device
    // again.
    const bool sameClip = clip == clip_;
    if (!sameClip) {
        Detach();
        clip_ = std::move(clip);
        if (Bind()) {
            if (const unsigned int buffer = device_->BufferFor(clip_)) {
                alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
                mixing_ = true;
            }
        }
    }
    if (mixing_ && Bind()) {
        // Without the stop, a paused source would resume where it was instead of starting over.
        alSourceStop(source_);
        alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
        alSourcePlay(source_);
        return;
    }
    state_ = State::Playing;
    position_ = 0.0;
}

void Voice::Stop() {
    if (mixing_ && Bind()) alSourceStop(source_);
    state_ = State::Stopped;
    position_ = 0.0;
}

void Voice::Pause() {
    if (mixing_) {
        if (IsPlaying() && Bind()) alSourcePause(source_);
    } else if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void Voice::Resume() {
    if (mixing_) {
        // The paused check matters: alSourcePlay would restart a playing source and start a
        // stopped one.
        if (IsPaused() && Bind()) alSourcePlay(source_);
    } else if (state_ == State::Paused) {
        state_ = State::Playing;
    }
}

bool Voice::IsPlaying() const {
    if (!mixing_) return state_ == State::Playing;
    if (!Bind()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool Voice::IsPaused() const {
    if (!mixing_) return state_ == State::Paused;
    if (!Bind()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

float Voice::Time() const {
    if (!mixing_) return state_ == State::Stopped ? 0.0f : static_cast<float>(position_);
    // These checks also bind the device, so the query below needs no Bind of its own.
    if (!IsPlaying() && !IsPaused()) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::SetTime(float seconds) {
    if (!clip_) return;
    // Just short of the end, so that a seek to the length does not read as a stop.
    const float clamped = std::clamp(seconds, 0.0f, std::nextafter(clip_->Length(), 0.0f));
    if (mixing_) {
        // OpenAL would keep an offset set on a stopped source and apply it at the next play, so a
        // stopped voice is skipped.
        if ((IsPlaying() || IsPaused()) && Bind()) alSourcef(source_, AL_SEC_OFFSET, clamped);
    } else if (state_ != State::Stopped) {
        position_ = clamped;
    }
}

void Voice::SetLoop(bool loop) {
    loop_ = loop;
    if (Bind()) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void Voice::SetGain(float gain) {
    if (Bind()) alSourcef(source_, AL_GAIN, std::max(gain, 0.0f));
}

void Voice::SetPitch(float pitch) {
    // Kept for Advance as well as OpenAL. A negative pitch becomes 0, which holds a software voice
    // in place.
    pitch_ = std::max(pitch, 0.0f);
    if (Bind()) alSourcef(source_, AL_PITCH, pitch_);
}

void Voice::SetPlacement(const VoicePlacement& placement) {
    if (!Bind()) return;
    alSource3f(source_, AL_POSITION, placement.position.x, placement.position.y, placement.position.z);
    alSource3f(source_, AL_VELOCITY, placement.velocity.x, placement.velocity.y, placement.velocity.z);
    const float reference = std::max(placement.minDistance, kMinReferenceDistance);
    alSourcef(source_, AL_REFERENCE_DISTANCE, reference);
    // The maximum never falls below the reference: distances of 5 and 2 are sent as 5 and 5.
    alSourcef(source_, AL_MAX_DISTANCE, std::max(placement.maxDistance, reference));
    // Without a distance model per voice, the requested rolloff is not applied here.
    if (device_->PerVoiceDistanceModel()) {
        const ALint model =
            placement.rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED;
        alSourcei(source_, AL_DISTANCE_MODEL, model);
    }
}

void Voice::Advance(double seconds) {
    if (mixing_ || state_ != State::Playing || !clip_) return;
    const double length = clip_->Length();
    // Pitch scales the clip time covered: 0.5 s at pitch 2 moves the position on by 1 s.
    position_ += seconds * pitch_;
    if (position_ < length) return;
    if (loop_) {
        // Keeps the overshoot so that loops stay in time: 2.2 s into a 2 s clip becomes 0.2 s,
        // even after several lengths in one step.
        position_ = std::fmod(position_, length);
    } else {
        state_ = State::Stopped;
        position_ = 0.0;
    }
}

}  // namespace hh
