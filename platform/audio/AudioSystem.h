#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Voice.h"
#include "platform/core/EngineSystem.h"

namespace hh {

class AudioSource;

// A voice sounding at the last audio step, as the listener hears it.
struct HeardVoice {
    AudioClipPtr clip;
    glm::vec3 position{0.0f};  // the source's place in the world
    float spatialBlend = 0.0f;  // 0: inside the listener's head, 1: at the source
    // The source's volume (mute set aside: a muted game still says what sounds) times the fall-off
    // with distance at the listener, 0 to 1.
    float loudness = 0.0f;
    // False for a sound played silently (AudioSource::PlaySilently): meant by the game, not mixed.
    bool audible = true;
};

// The engine's sound service: owns the output device, and once per frame (after the updates,
// before LateUpdate) places every source relative to the listener and moves playback on by the
// frame's real delta. On the loopback device that is exactly the samples mixed, so headless runs
// hear, and time, the same sound on every run.
//
// Add it before the scene's sources exist: a source looks for it when it is created.
class AudioSystem : public EngineSystem {
public:
    // Windowed runs play on the speakers, headless runs on the loopback device.
    explicit AudioSystem(bool headless);
    explicit AudioSystem(AudioOutput preferred);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioOutput Output() const { return device_->Output(); }
    AudioDevice& Device() const { return *device_; }
    const std::shared_ptr<AudioDevice>& SharedDevice() const { return device_; }
    // The listener heard through, or nullptr.
    AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

    // Where the listener was at the last audio step, for placing sounds started between steps.
    const ListenerPose& LastListenerPose() const { return lastListener_; }

    // Every voice sounding at the last audio step, main clips and one-shots, of the sources that
    // are switched on, as the listener heard them, and the sounds played silently
    // (AudioSource::PlaySilently) for their clip's length as if they sounded; none when there was
    // no listener.
    std::vector<HeardVoice> HeardVoices() const;

    void OnAudio() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    ListenerPose ListenerThisFrame(double seconds);

    // A sound played silently, where it was played, with its source's volume and roll-off.
    struct SilentVoice {
        AudioClipPtr clip;
        glm::vec3 position{0.0f};
        float spatialBlend = 0.0f;
        float volume = 0.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
        double played = 0.0;  // seconds of audio since it was played
    };
    void AddSilentVoice(SilentVoice voice);

    std::shared_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<SilentVoice> silent_;
    ListenerPose lastListener_;
    bool hasListenerPosition_ = false;
    bool warnedListeners_ = false;
};

}  // namespace hh
